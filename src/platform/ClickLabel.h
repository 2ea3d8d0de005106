#pragma once

#include <QLabel>

// A label that reports clicks, double-clicks and mouse movement, for the
// pictures and captions that act as buttons. Given a focus policy, it is a
// button for the keys too: Return, Enter or Space click it, and it shows
// when it has the focus.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();
    void doubleClicked();
    void mouseMoved(QPoint pos);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
