#include "ui/common/KeysHeld.h"

#include "platform/Pause.h"
#include "platform/TakesTyping.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTimer>

namespace {

// The keys that press the focused button or close the window.
bool PressesOrCloses(const QObject* watched, const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Space:
        return !TakesTyping(watched);
    default:
        return false;
    }
}

class SwallowKeys : public QObject {
    Q_OBJECT
  public:
    explicit SwallowKeys(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }
    ~SwallowKeys() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
            type != QEvent::Shortcut)
            return false;
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
            return false;
        if (afterwards_ && (type == QEvent::Shortcut || !PressesOrCloses(watched, static_cast<QKeyEvent*>(event))))
            return false;
        event->accept(); // an accepted override keeps the key from being taken as a shortcut
        return true;
    }

  public:
    bool afterwards_ = false; // the moment after the hold: only a second press goes nowhere

  private:
    QWidget* window_;
};

} // namespace

KeysHeld::KeysHeld(QWidget* window) : focus_(window->focusWidget()) {
    filter_ = new SwallowKeys(window);
    // The window itself holds the focus meanwhile, so none passes to a control the user did not reach.
    window->setFocus(Qt::OtherFocusReason);
}

KeysHeld::~KeysHeld() {
    if (focus_ && focus_->isEnabled() && focus_->isVisible())
        focus_->setFocus(Qt::OtherFocusReason);
    if (filter_) {
        static_cast<SwallowKeys*>(filter_.data())->afterwards_ = true;
        QTimer::singleShot(StartUp::PauseMilliseconds(QGuiApplication::styleHints()->keyboardInputInterval() / 1000.0),
                           filter_.data(), &QObject::deleteLater);
    }
}

#include "KeysHeld.moc"
