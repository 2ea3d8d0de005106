#pragma once

#include <QPointer>
#include <QWidget>

// A window that waits for a window over it to close keeps handling events
// meanwhile, and a key pressed then was meant for the control the user had
// reached: by the time it arrives the focus may be on another one. While a
// KeysHeld lives the window's keys go nowhere; at its end the focus is back
// where the user left it. For a key press's moment after it, a second press
// of Return, Enter, Escape or Space still on its way (the one that closed the
// window over it, pressed twice) presses and closes nothing; every other key,
// and a blank typed into a box, works at once.
class KeysHeld {
  public:
    explicit KeysHeld(QWidget* window);
    ~KeysHeld();
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;

  private:
    QPointer<QWidget> focus_;
    QPointer<QObject> filter_;
};
