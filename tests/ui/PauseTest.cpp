/*
 * Checks the two start-up pauses. A plain pause keeps timers firing and lasts its full length. A
 * pause that holds input lets a modal box take its answer at once, but queues typed keys and
 * clicks until the pause ends.
 */
#include "platform/Pause.h"
#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Pause, KeepsEventsRunningAndEndsOnTime) {
    // The test needs the full 100 ms rather than the scaled test pause, so it holds a
    // RealTimePauses for its whole length.
    const RealTimePauses realTime;
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    StartUp::Pause(0.1);
    const auto ms = t.elapsed();
    EXPECT_TRUE(fired);
    // Pause(0.1) asks for 100 ms; 95 leaves a 5 ms margin for timer coarseness.
    EXPECT_GE(ms, 95);
}

// Keys and clicks that come during a wait that holds them are handled after
// it, in order; a box shown during the wait takes its answer at once.
TEST(Pause, HeldInputRunsAfterTheWaitInOrder) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    button->move(0, 40);
    window.show();
    QStringList seen;
    QObject::connect(box, &QLineEdit::textEdited, [&](const QString& text) { seen << text; });
    QObject::connect(button, &QPushButton::clicked, [&] { seen << QStringLiteral("click"); });
    QTimer::singleShot(0, &window, [&] {
        QTest::keyClicks(box, "ab");
        QTest::mouseClick(button, Qt::LeftButton);
        QMessageBox question(QMessageBox::Question, QStringLiteral("Kestrane"), QStringLiteral("Go on?"),
                             QMessageBox::Yes | QMessageBox::No, &window);
        QTimer::singleShot(0, &question, [&] { QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton); });
        seen << (question.exec() == QMessageBox::Yes ? QStringLiteral("yes") : QStringLiteral("no"));
    });
    StartUp::PauseHoldingInput(1);
    // Right after the pause only the box's answer is in. The held keys and the click arrive on
    // later event-loop turns, so the test waits for all four entries.
    EXPECT_EQ(seen, QStringList{"yes"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 4; }));
    EXPECT_EQ(seen, (QStringList{"yes", "a", "ab", "click"}));
}
