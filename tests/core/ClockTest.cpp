/*
 * Checks that Clock::Now returns a pinned time until Unpin, that its texts drop the seconds, and
 * that DayBefore steps back across month, year and leap-day boundaries.
 */
#include "core/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, PinnedTimeIsWhatNowGives) {
    Clock::Pin({2012, 2, 29, 23, 59, 58});
    const LocalDateTime now = Clock::Now();
    EXPECT_EQ(now.DateText(), "29-02-2012");
    EXPECT_EQ(now.TimeText(), "23:59");
    Clock::Unpin();
    EXPECT_GE(Clock::Now().year, 2024);
}

TEST(Clock, DayBeforeCrossesMonthsAndYears) {
    EXPECT_EQ(DayBefore({2027, 1, 1, 0, 1, 0}).DateText(), "31-12-2026");
    EXPECT_EQ(DayBefore({2028, 3, 1, 0, 1, 0}).DateText(), "29-02-2028");
    EXPECT_EQ(DayBefore({2027, 3, 1, 0, 1, 0}).DateText(), "28-02-2027");
    // DayBefore also resets the time to midnight, while SameDay ignores the time of day.
    EXPECT_EQ(DayBefore({2014, 3, 16, 9, 0, 0}), (LocalDateTime{2014, 3, 15, 0, 0, 0}));
    EXPECT_TRUE(DayBefore({2014, 3, 16, 9, 0, 0}).SameDay({2014, 3, 15, 23, 59, 0}));
}
