#pragma once

namespace LockWait {
// From now on a writer whose file's lock another desk holds waits with the
// windows painting and their timers running; keys and clicks that arrive
// meanwhile are held and reach their windows once the command has ended.
void KeepWindowsPainting();
} // namespace LockWait
