#pragma once

namespace StartUp {
// Waits the given number of seconds (fractions allowed) while window events
// keep being handled. Measured on a monotonic clock, so a wait that spans
// midnight or a change of the system time still ends on time.
void Pause(double seconds);

// While an InputHold lives, the user's keys and clicks, and a window's close
// box, wait: each one that arrives is kept, and once the last hold has ended
// they are handled in the order they came, as soon as the program is back in
// its event loop. Paints and timers go on meanwhile. A key or click meant for
// a control that has gone, is hidden or is under a window opened since goes
// nowhere, as it would have then; a click on a disabled control does nothing
// at once, as always.
class InputHold {
  public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

// A pause whose keys and clicks wait until it is over.
void PauseHoldingInput(double seconds);

// The same for a number of real milliseconds, which tests do not scale: a
// wait for something outside the program (another desk's lock).
void WaitHoldingInput(int milliseconds);

// Tests shorten every pause by this factor (1 = real time).
void SetPauseScale(double factor);
// How many milliseconds a pause of the given seconds lasts.
int PauseMilliseconds(double seconds);
} // namespace StartUp
