/*
 * Counts down twice the blink count in timer steps: a step that leaves an odd count hides the text
 * and one that leaves an even count shows it. At zero the timer either runs once more at the hold
 * interval or stops at once, and then it hands control to the done callback.
 */
#include "ui/common/Blink.h"

#include "platform/Pause.h"

Blink::Blink(QObject* parent, const char* name) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
    timer_.setParent(this); // found among the window's timers
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Blink::step);
}

void Blink::start(int times, double seconds, Show show, std::function<void()> done, double holdSeconds) {
    timer_.stop();
    show_ = std::move(show);
    done_ = std::move(done);
    holdSeconds_ = holdSeconds;
    // With times 2 the count starts at 4, and the timeouts hide at 3, show at 2, hide at 1 and
    // show at 0; with times 0 the first timeout goes straight to done.
    stepsLeft_ = 2 * times;
    show_(true);
    timer_.start(StartUp::PauseMilliseconds(seconds));
}

void Blink::stop() {
    if (!timer_.isActive())
        return;
    timer_.stop();
    // An odd count means the last step hid the text.
    if (stepsLeft_ % 2)
        show_(true);
    stepsLeft_ = 0;
}

void Blink::step() {
    if (stepsLeft_ > 0) {
        --stepsLeft_;
        show_(stepsLeft_ % 2 == 0);
        if (stepsLeft_ > 0)
            return;
        if (done_ && holdSeconds_ > 0) {
            // Restarting with the hold interval means the next timeout finds the count at zero and
            // falls through to the stop and done below.
            timer_.start(StartUp::PauseMilliseconds(holdSeconds_));
            return;
        }
    }
    timer_.stop();
    // Taken first: done may start the blink anew.
    const std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done)
        done();
}
