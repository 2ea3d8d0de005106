#pragma once

#include "core/ProgramState.h"

#include <QWidget>

#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;

// Shown while the main window loads at start-up.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(const ProgramState& state, QWidget* parent = nullptr);

    ~frmSplash() override;

    void Form_Load();
    void CentreForm();
    void FillLabels();

    // Hands the keys typed while the splash stood to window, in the order
    // they came, as if typed there.
    void HandKeysTo(QWidget* window);

  protected:
    // The splash stands while the desk loads; a key typed then was meant for
    // the desk, which takes it once it shows.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    const ProgramState& state_;
    std::vector<std::unique_ptr<QKeyEvent>> keysTyped_;
    QLabel* laFileVer;
    QLabel* laBuildno;
    QLabel* laDefsa;
};
