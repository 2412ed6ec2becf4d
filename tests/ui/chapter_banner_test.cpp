/*
 * Drives the banner frame by frame on the fixed clock and reads the opacity and active state of
 * its label. The phases run as delay, fade in, hold and fade out, and the step counts are derived
 * from the component's own constants, so retiming the banner moves the checks along. Text must be
 * set before Show, as an empty text leaves nothing to display.
 */
#include "ui/chapter_banner.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

class ChapterBannerTest : public ::testing::Test {
protected:
    // The label object starts inactive, so a later active state can only come from the banner.
    ChapterBannerTest() {
        platform::Scene& scene = test.scene();
        label = &scene.CreateObject("label").AddComponent<platform::TextLabel>();
        label->GetObject().SetActive(false);
        banner = &scene.CreateObject("banner").AddComponent<ChapterBanner>();
        banner->label = *label;
        test.Step();
    }
    // Rounds to the nearest frame at 60 per second: 0.2 s gives 12.5, cut to 12.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    testing_support::TestWorld test;
    platform::TextLabel* label = nullptr;
    ChapterBanner* banner = nullptr;
};

TEST_F(ChapterBannerTest, ALevelThatOpensAChapterFadesItsNameInHoldsItAndFadesItOut) {
    banner->SetText(ChapterBanner::ChapterText(1, "The crowd"));
    EXPECT_EQ(label->text, "Chapter 2: The crowd") << "the text is made at the load";
    EXPECT_FALSE(label->GetObject().ActiveSelf());
    banner->Show();
    EXPECT_TRUE(label->GetObject().ActiveSelf());
    // Waits while the screen fades in from black.
    test.Step(Frames(ChapterBanner::kDelaySeconds) - 2);
    EXPECT_FLOAT_EQ(label->Opacity(), 0.0f);
    // Adds back the two frames held off the delay, landing near the middle of the fade.
    test.Step(Frames(ChapterBanner::kFadeInSeconds) / 2 + 2);
    EXPECT_GT(label->Opacity(), 0.3f);
    EXPECT_LT(label->Opacity(), 0.8f);
    test.Step(Frames(ChapterBanner::kFadeInSeconds + ChapterBanner::kHoldSeconds / 2));
    EXPECT_FLOAT_EQ(label->Opacity(), 1.0f);
    // A pause holds it where it is.
    test.world.GetTime().timeScale = 0.0f;
    // With a time scale of 0 these 600 frames must not advance the banner.
    test.Step(Frames(10.0f));
    EXPECT_FLOAT_EQ(label->Opacity(), 1.0f);
    test.world.GetTime().timeScale = 1.0f;
    test.Step(Frames(ChapterBanner::kHoldSeconds / 2 + ChapterBanner::kFadeOutSeconds / 2));
    EXPECT_LT(label->Opacity(), 0.8f);
    EXPECT_TRUE(banner->IsShowing());
    // Two extra frames absorb rounding in the step counts.
    test.Step(Frames(ChapterBanner::kFadeOutSeconds / 2) + 2);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_FALSE(label->GetObject().ActiveSelf());
}

TEST_F(ChapterBannerTest, ALevelInsideAChapterShowsNoneAndANewLevelEndsABannerStillShowing) {
    banner->SetText("");
    banner->Show();
    test.Step(Frames(ChapterBanner::kDelaySeconds + ChapterBanner::kFadeInSeconds + 0.2f));
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_FALSE(label->GetObject().ActiveSelf());

    banner->SetText("Chapter 1: Doors open");
    banner->Show();
    test.Step(Frames(ChapterBanner::kDelaySeconds + ChapterBanner::kFadeInSeconds + 0.2f));
    ASSERT_TRUE(banner->IsShowing());
    banner->SetText("");
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_FALSE(label->GetObject().ActiveSelf());
}

}  // namespace
