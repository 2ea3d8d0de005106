#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A text that blinks is a look, not a wait: a timer shows and hides it while
// the program goes on, so a key or click that comes meanwhile is handled as
// it comes. Its times follow the pauses' (tests shorten them together).
class Blink : public QObject {
    Q_OBJECT
  public:
    using Show = std::function<void(bool shown)>;

    Blink(QObject* parent, const char* name);

    // Shows the text, hides it after seconds, shows it again after seconds,
    // times times over, and then leaves it shown; done runs holdSeconds after
    // that. A blink started anew ends the one still running, without its done.
    void start(int times, double seconds, Show show, std::function<void()> done = {}, double holdSeconds = 0);
    // Ends a running blink at once, its text shown, without its done.
    void stop();
    bool isRunning() const { return timer_.isActive(); }

  private:
    void step();

    QTimer timer_;
    Show show_;
    std::function<void()> done_;
    int stepsLeft_ = 0;
    double holdSeconds_ = 0;
};
