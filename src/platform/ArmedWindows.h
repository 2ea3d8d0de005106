#pragma once

// A question or window that has just opened takes no key as its answer or its
// action until a person could have seen it: a second press of the key that
// opened it, already on its way, would otherwise answer a question nobody has
// read or press the button that has the focus. For that moment after a modal
// window shows, its keys go nowhere and are not kept for later, except typing
// into a text box, which is no answer and is never dropped. A key held down
// since before the window showed answers nothing either: its repeats go
// nowhere until the key is pressed afresh. A key pressed after the moment
// works at once.
namespace ArmedWindows {
// The moment, in seconds: longer than the 50 to 600 ms between the two
// presses of a hand that presses twice, shorter than anyone reads a question.
inline constexpr double ArmingSeconds = 0.75;

// From now on every modal window of the program is armed so when it shows.
// Installed once, however often it is called.
void Install();
} // namespace ArmedWindows
