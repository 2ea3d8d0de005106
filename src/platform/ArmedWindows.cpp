#include "platform/ArmedWindows.h"

#include "platform/Pause.h"
#include "platform/TakesTyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <set>

namespace {

// Typing into a box, and moving on to the next one, answers nothing.
bool Types(const QWidget* receiver, const QKeyEvent& key) {
    if (!TakesTyping(receiver) || (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

class Arming : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous() && widget->isWindow() && widget->isModal() && widget->windowType() != Qt::Popup)
                arm(widget);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return holds(widget, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

  private:
    struct Window {
        int shown = 0;             // which showing the window is in
        bool arming = true;        // keys answer nothing yet
        std::set<int> pressedHere; // keys the window has taken a press of
    };

    void arm(QWidget* window) {
        const auto [at, added] = windows_.try_emplace(window);
        if (added)
            connect(window, &QObject::destroyed, this, [this, window] { windows_.erase(window); });
        Window& w = at->second;
        const int shown = ++showings_;
        w = Window{shown, true, {}};
        QTimer::singleShot(StartUp::PauseMilliseconds(ArmedWindows::ArmingSeconds), this, [this, window, shown] {
            const auto it = windows_.find(window);
            if (it != windows_.end() && it->second.shown == shown)
                it->second.arming = false;
        });
    }

    bool holds(QWidget* receiver, QKeyEvent* key) {
        const auto it = windows_.find(receiver->window());
        if (it == windows_.end())
            return false;
        Window& w = it->second;
        const bool pressedHere = w.pressedHere.count(key->key()) > 0;
        // A repeat or release of a key held down since before the window
        // showed; or, in the first moment, a key that would answer or act.
        const bool held = ((key->isAutoRepeat() || key->type() == QEvent::KeyRelease) && !pressedHere) ||
                          (w.arming && !pressedHere && !Types(receiver, *key));
        if (held) {
            key->accept(); // an accepted override keeps the key from being taken as a shortcut
            return true;
        }
        if (key->type() == QEvent::KeyPress)
            w.pressedHere.insert(key->key());
        return false;
    }

    std::map<const QWidget*, Window> windows_;
    int showings_ = 0;
};

} // namespace

void ArmedWindows::Install() {
    static QPointer<Arming> arming;
    if (!arming && qApp) {
        arming = new Arming(qApp);
        qApp->installEventFilter(arming);
    }
}
