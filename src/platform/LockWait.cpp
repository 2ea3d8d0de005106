#include "platform/LockWait.h"

#include "core/FileLock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

void LockWait::KeepWindowsPainting() {
    LockWaiting::SetWaiter([](std::chrono::milliseconds pause) {
        if (!QCoreApplication::instance()) {
            std::this_thread::sleep_for(pause);
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(pause, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    });
}
