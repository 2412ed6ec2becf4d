#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacerTest, SleepsOutTheRestOfTheRefreshIntervalOnly) {
    const app::FramePacer sixty(60);
    EXPECT_NEAR(sixty.IntervalSeconds(), 1.0 / 60.0, 1e-12);
    // A frame that took a quarter of the interval sleeps the other three quarters.
    EXPECT_NEAR(sixty.SleepAfter(0.25 / 60.0), 0.75 / 60.0, 1e-12);
    // A frame that vsync already held back (or that ran long) sleeps not at all.
    EXPECT_EQ(sixty.SleepAfter(1.0 / 60.0), 0.0);
    EXPECT_EQ(sixty.SleepAfter(0.1), 0.0);
    // A display that does not say its rate counts as 60 Hz; a faster one keeps its own.
    EXPECT_NEAR(app::FramePacer(0).IntervalSeconds(), 1.0 / 60.0, 1e-12);
    EXPECT_NEAR(app::FramePacer(-5).IntervalSeconds(), 1.0 / 60.0, 1e-12);
    EXPECT_NEAR(app::FramePacer(144).IntervalSeconds(), 1.0 / 144.0, 1e-12);
}

}  // namespace
