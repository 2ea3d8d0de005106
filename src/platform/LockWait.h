#pragma once

namespace LockWait {
// From now on a writer whose file's lock another desk holds waits in a pause
// (StartUp::WaitHoldingInput): the windows keep painting and their timers
// running, and keys and clicks that arrive meanwhile are held until it ends.
void KeepWindowsPainting();
} // namespace LockWait
