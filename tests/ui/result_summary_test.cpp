/*
 * Checks how a reached share of a score becomes stars, a percentage text and a timed reveal on a
 * panel. The plain tests settle the arithmetic; the fixture tests then wire components to shared
 * values by pointer and read back label texts and image colours. A change to a shared value
 * reaches the panel through Refresh or OnEnable, while the readout picks it up on a world step.
 * The count-up and the star cues need steps too, so the panel test runs frames and records what
 * each one shows.
 */
#include "ui/result_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"

namespace {

// Each threshold is inclusive: 0.7 already earns the first star and 0.69 earns none, while the
// third needs the full 1.0, since 0.99 stays at two.
TEST(ResultSummaryTest, StarsFollowTheDesignersThresholds) {
    const struct {
        float share;
        int stars;
    } cases[] = {{0.0f, 0}, {0.69f, 0}, {0.7f, 1}, {0.84f, 1}, {0.85f, 2}, {0.99f, 2}, {1.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(StarsFor(c.share, 0.7f, 0.85f, 1.0f), c.stars) << c.share;
}

TEST(ResultSummaryTest, ASharePrintsAsAWholePercentRoundedDown) {
    EXPECT_EQ(SharePercent(0.0f), "0%");
    EXPECT_EQ(SharePercent(0.666f), "66%");
    EXPECT_EQ(SharePercent(0.7f), "70%");  // 0.7 as a float is a hair under
    EXPECT_EQ(SharePercent(1.0f), "100%");
    // A total of zero yields a share of zero even with a score of 3, not an infinity.
    EXPECT_EQ(ReachedShare(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(ReachedShare(9, 12), 0.75f);
}

class SummaryTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    // Components are given the addresses of these values, so a test changes what they show with
    // SetValue and no rewiring.
    SharedInt levels{4};
    SharedInt score{0};
    SharedInt total{0};
    SharedFloat win{0.7f};
    SharedFloat two{0.75f};
    SharedFloat three{0.85f};
    SharedInt best{3};
    SharedInt starTotal{41};

    platform::TextLabel& NewLabel() {
        return test.scene().CreateObject("Label").AddComponent<platform::TextLabel>();
    }
};

TEST_F(SummaryTest, TheResultPanelShowsLevelScoreShareAndStars) {
    auto& summary = test.scene().CreateObject("Panel").AddComponent<ResultSummary>();
    summary.levelsPlayed = &levels;
    summary.coolness = &score;
    summary.totalCoolness = &total;
    summary.filterWin = &win;
    auto& level = NewLabel();
    auto& numbers = NewLabel();
    auto& share = NewLabel();
    summary.levelLabel = platform::Ref<platform::TextLabel>(level);
    summary.scoreLabel = platform::Ref<platform::TextLabel>(numbers);
    summary.shareLabel = platform::Ref<platform::TextLabel>(share);
    std::array<platform::Image*, 3> stars{};
    for (std::size_t i = 0; i < 3; ++i) {
        stars[i] = &test.scene().CreateObject("Star").AddComponent<platform::Image>();
        summary.stars[i] = platform::Ref<platform::Image>(*stars[i]);
    }

    std::vector<int> lit;
    summary.onStarLit.Add([&lit](int star) { lit.push_back(star); });

    // So close: 66% against 70% to win, no star.
    score.SetValue(12);
    total.SetValue(18);
    summary.Refresh();
    EXPECT_EQ(level.text, "Level 4");
    EXPECT_EQ(share.text, "66% cool  (70% to win)");
    EXPECT_EQ(summary.StarsShown(), 0);
    // No star is lit here, so this colour is the reference for an unlit star in the checks below.
    const glm::vec4 dim = stars[0]->color;
    test.Step(90);
    EXPECT_EQ(numbers.text, "12 / 18") << "counted up";
    EXPECT_TRUE(lit.empty());

    // Two stars: the score counts up and the stars light one after another, several frames
    // apart, the third staying dim.
    score.SetValue(16);
    // Calling OnEnable directly restarts the reveal: the count returns to 0 and the stars to dim.
    // 16 / 18 is 0.89, worth two stars while no two-star or three-star share is wired to the
    // panel.
    summary.OnEnable();
    EXPECT_EQ(summary.StarsShown(), 2);
    EXPECT_EQ(numbers.text, "0 / 18");
    EXPECT_EQ(stars[0]->color, dim);
    std::vector<int> litAt;
    std::vector<int> scores;
    for (int frame = 1; frame <= 90; ++frame) {
        test.Step();
        scores.push_back(summary.ScoreShown());
        // At most one entry is added per frame, so two stars lit together would be recorded one
        // frame apart and fail the gap check of 6.
        if (static_cast<int>(litAt.size()) < summary.StarsLit()) litAt.push_back(frame);
    }
    EXPECT_EQ(numbers.text, "16 / 18");
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
    EXPECT_GT(std::count_if(scores.begin(), scores.end(), [](int s) { return s > 0 && s < 16; }), 5)
        << "the score counts up over many frames";
    ASSERT_EQ(litAt.size(), 2u);
    EXPECT_GT(litAt[0], 5);
    EXPECT_GE(litAt[1] - litAt[0], 6) << "the second star lights frames after the first";
    EXPECT_EQ(lit, (std::vector<int>{0, 1})) << "one cue per star, in order";
    EXPECT_NE(stars[0]->color, dim);
    EXPECT_EQ(stars[1]->color, stars[0]->color);
    EXPECT_EQ(stars[2]->color, dim);
    EXPECT_EQ(stars[1]->GetTransform().LocalScale(), glm::vec3(1.0f)) << "the pop settled";

    // The level's own shares (published as it starts) and its best stars with the set's total.
    auto& bestLabel = NewLabel();
    // With 0.85 as the three-star share, the same 16 / 18 now earns three stars.
    summary.twoStarShare = &two;
    summary.threeStarShare = &three;
    summary.bestStars = &best;
    summary.starTotal = &starTotal;
    summary.mostStars = 120;
    summary.bestLabel = platform::Ref<platform::TextLabel>(bestLabel);
    summary.Refresh();  // 16 / 18 = 0.89
    EXPECT_EQ(summary.StarsShown(), 3);
    EXPECT_EQ(bestLabel.text, "Best 3/3   Stars 41/120");
}

TEST_F(SummaryTest, TheBarsReadoutFollowsTheScore) {
    platform::TextLabel* label = nullptr;
    {
        platform::Scene::BuildScope build(test.scene());
        label = &NewLabel();
        auto& readout = test.scene().CreateObject("Readout").AddComponent<ShareReadout>();
        readout.coolness = &score;
        readout.totalCoolness = &total;
        readout.label = platform::Ref<platform::TextLabel>(*label);
    }
    total.SetValue(20);
    test.Step();
    EXPECT_EQ(label->text, "0%");
    score.SetValue(9);
    test.Step();
    EXPECT_EQ(label->text, "45%");
    // The score is still 9; the zero total alone brings the text back to 0%.
    total.SetValue(0);
    test.Step();
    EXPECT_EQ(label->text, "0%");
}

}  // namespace
