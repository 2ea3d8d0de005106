/*
 * Runs every Google Test here inside one QApplication, on the offscreen platform unless
 * QT_QPA_PLATFORM already names one, with scaled pauses.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Pause.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    StartUp::SetPauseScale(TestPauseScale);
    CloseModalsLeftOpen();
    return RUN_ALL_TESTS();
}
