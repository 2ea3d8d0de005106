#include "platform/Pause.h"
#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Pause, KeepsEventsRunningAndEndsOnTime) {
    const RealTimePauses realTime;
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    StartUp::Pause(0.1);
    const auto ms = t.elapsed();
    EXPECT_TRUE(fired);
    EXPECT_GE(ms, 95);
}
