/*
 * Makes each file-lock wait a StartUp::WaitHoldingInput pause, with the wait's milliseconds
 * narrowed to int.
 */
#include "platform/LockWait.h"

#include "core/FileLock.h"
#include "platform/Pause.h"

void LockWait::KeepWindowsPainting() {
    LockWaiting::SetWaiter(
        [](std::chrono::milliseconds pause) { StartUp::WaitHoldingInput(static_cast<int>(pause.count())); });
}
