#include "platform/Pause.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {
double& scale() {
    static double s = 1.0;
    return s;
}

// A control a person could reach now: shown, enabled, not under a modal window.
bool Reachable(QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return w->isVisible() && w->isEnabled() && (!modal || w->window() == modal);
}

// The one keeper of held input, installed while a hold lives or its input
// waits to be handled.
class HeldInput : public QObject {
  public:
    void begin() {
        if (++depth_ > 1)
            return;
        shownAtStart_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shownAtStart_.emplace_back(w);
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
    }
    void end() {
        if (--depth_ > 0 || replayPosted_)
            return;
        replayPosted_ = true;
        QMetaObject::invokeMethod(this, &HeldInput::replay, Qt::QueuedConnection);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!held(watched, event))
            return false;
        if (depth_ == 0) {
            replay(); // the hold is over: what it kept goes first
            return false;
        }
        kept_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        // A close that is kept must not close the window now.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

  private:
    // Input from the user reaches its control spontaneously; the copies Qt
    // hands on to the parents of a control that did not take it do not. A
    // message box shown during the wait takes its answer.
    bool held(QObject* watched, QEvent* event) const {
        if (QWidget* box = boxShownSince()) {
            QObject* owner = watched->isWidgetType() ? watched : watched->parent();
            if (owner && owner->isWidgetType() && static_cast<QWidget*>(owner)->window() == box)
                return false;
        }
        switch (event->type()) {
        case QEvent::Shortcut:
            return true;
        case QEvent::Close:
            return event->spontaneous() && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return event->spontaneous() && watched->isWidgetType() && static_cast<QWidget*>(watched)->isEnabled();
        default:
            return false;
        }
    }

    // A modal window shown since the hold began and still open: a message box.
    QWidget* boxShownSince() const {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return nullptr;
        for (const QPointer<QWidget>& w : shownAtStart_)
            if (w == modal)
                return nullptr;
        return modal;
    }

    void replay() {
        replayPosted_ = false;
        if (depth_ > 0)
            return; // a hold began meanwhile: its end hands on everything, in order
        if (boxShownSince()) {
            // A box shown after the wait answers first; what waited was meant for the window under it.
            replayPosted_ = true;
            QTimer::singleShot(20, this, &HeldInput::replay);
            return;
        }
        qApp->removeEventFilter(this);
        installed_ = false;
        const std::vector<Kept> kept = std::move(kept_);
        kept_.clear();
        for (const Kept& k : kept) {
            QObject* receiver = k.receiver;
            if (!receiver)
                continue;
            if (auto* shortcut = qobject_cast<QShortcut*>(receiver)) {
                auto* owner = qobject_cast<QWidget*>(shortcut->parent());
                if (!owner || !Reachable(owner))
                    continue;
            } else if (receiver->isWidgetType()) {
                auto* w = static_cast<QWidget*>(receiver);
                if (!Reachable(w))
                    continue;
                if (k.event->type() == QEvent::Close) {
                    w->close();
                    continue;
                }
            }
            QCoreApplication::sendEvent(receiver, k.event.get());
        }
    }

    struct Kept {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Kept> kept_;
    std::vector<QPointer<QWidget>> shownAtStart_;
    int depth_ = 0;
    bool installed_ = false;
    bool replayPosted_ = false;
};

HeldInput& heldInput() {
    static HeldInput* keeper = new HeldInput; // lives as long as the program
    return *keeper;
}
} // namespace

void StartUp::SetPauseScale(double factor) {
    scale() = factor < 0 ? 0 : factor;
}

int StartUp::PauseMilliseconds(double seconds) {
    return static_cast<int>(seconds * scale() * 1000.0 + 0.5);
}

namespace {
void Wait(int ms) {
    if (ms <= 0 || !QCoreApplication::instance()) {
        QCoreApplication::processEvents();
    } else {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
} // namespace

void StartUp::Pause(double seconds) {
    Wait(PauseMilliseconds(seconds));
}

StartUp::InputHold::InputHold() {
    heldInput().begin();
}

StartUp::InputHold::~InputHold() {
    heldInput().end();
}

void StartUp::PauseHoldingInput(double seconds) {
    const InputHold held;
    Pause(seconds);
}

void StartUp::WaitHoldingInput(int milliseconds) {
    const InputHold held;
    Wait(milliseconds);
}
