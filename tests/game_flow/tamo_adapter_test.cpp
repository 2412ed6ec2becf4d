/*
 * Checks how level events become progression events: the level number is formatted into a name and
 * sent with a status and a score of zero. The adapter reads the level through a shared pointer
 * when a handler runs, and the world's analytics service keeps the sent events for comparison.
 */
#include "game_flow/tamo_adapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using platform::ProgressionStatus;
using Varnock::TamoAdapter;

TEST(TamoAdapterTest, NamesTheLevelWithAtLeastThreeDigitsAndItsSign) {
    // The three digits exclude the sign, so -5 becomes "-005" and not "-05". The last row is the
    // smallest int, whose magnitude does not fit in an int, so a formatter that simply negates the
    // level would overflow.
    const struct {
        int level;
        const char* name;
    } cases[] = {
        {1, "Level 001"},     {7, "Level 007"},       {42, "Level 042"},
        {1000, "Level 1000"}, {1234, "Level 1234"},   {0, "Level 000"},
        {-5, "Level -005"},   {-1234, "Level -1234"}, {-2147483647 - 1, "Level -2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(TamoAdapter::FormatProgressionName(c.level), c.name);
}

TEST(TamoAdapterTest, ReportsStartCompleteAndFailWithTheLevelOfTheMomentAndScoreZero) {
    testing_support::TestWorld test;
    test.world.SetAnalytics(std::make_unique<platform::AnalyticsService>());
    SharedInt levelsPlayed{42};
    auto& adapter = test.scene().CreateObject("Analytics").AddComponent<TamoAdapter>();
    adapter.CurrentLevel = &levelsPlayed;

    adapter.Tamo_LevelStart();
    adapter.Tamo_LevelFail();
    // Changed between two handlers: an adapter that stored the level at the start would report 042
    // again.
    levelsPlayed.SetValue(43);
    adapter.Tamo_LevelComplete();

    const auto& sent = test.world.Analytics()->SentEvents();
    // Stops here on a wrong count, since the loop below indexes three expected rows.
    ASSERT_EQ(sent.size(), 3u);
    const struct {
        ProgressionStatus status;
        const char* name;
    } expected[] = {{ProgressionStatus::Start, "Level 042"},
                    {ProgressionStatus::Fail, "Level 042"},
                    {ProgressionStatus::Complete, "Level 043"}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].status, expected[i].status);
        EXPECT_EQ(sent[i].name, expected[i].name);
        EXPECT_EQ(sent[i].score, 0);
    }
}

TEST(TamoAdapterTest, WithoutAnAnalyticsServiceTheHandlersDoNothing) {
    testing_support::TestWorld test;
    // Captures the log so that a warning about the missing service would also fail the test.
    platform::log::Capture log;
    SharedInt levelsPlayed{1};
    auto& adapter = test.scene().CreateObject("Analytics").AddComponent<TamoAdapter>();
    adapter.CurrentLevel = &levelsPlayed;
    adapter.Tamo_LevelStart();
    adapter.Tamo_LevelComplete();
    adapter.Tamo_LevelFail();
    EXPECT_EQ(test.world.Analytics(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
