// The composed game played headless in this process, on the shipped content, watched from the
// inside: a first launch, the outcome of a level, what follows a win and a loss, and playing
// past the last level.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "e2e_support.h"
#include "platform/core/scene.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "ui/update_label_behaviour.h"

namespace {

using app::Autoplay;
using e2e::RunProbe;
using e2e::TempDir;

int RecordedTotal(const std::filesystem::path& levelFile) {
    const auto record = nlohmann::json::parse(e2e::ReadFile(levelFile));
    return record.at("trackSavedData").at("totalCoolness").get<int>();
}

TEST(LevelRoad, AFirstLaunchPlaysLevelZeroToItsEndAndTheBarDecides) {
    const float filterWin = e2e::ShippedFilterWin();
    const int levelZeroTotal = RecordedTotal(e2e::ShippedContent() / "levels" / "level_00.json");
    // The greedy player wins level 0 and the idle one loses it, so both outcomes are decided.
    for (const auto& [player, wins] :
         {std::pair{Autoplay::Greedy, true}, {Autoplay::Idle, false}}) {
        SCOPED_TRACE(wins ? "greedy player" : "idle player");
        const TempDir dir;
        app::HeadlessRunner runner(e2e::Headless(player, dir.File("prefs.json"), 1));
        RunProbe probe(runner);
        float gameFilterWin = -1.0f;
        float sharedFilterWin = -1.0f;
        auto watch = runner.afterFrame;
        runner.afterFrame = [&](platform::World& world, app::Game& game) {
            watch(world, game);
            gameFilterWin = game.GetTuning().filterWin;
            sharedFilterWin = game.Assets().filterWin->Value();
        };
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(out, err), 0) << err.str();

        EXPECT_EQ(gameFilterWin, filterWin);
        EXPECT_EQ(sharedFilterWin, filterWin);
        ASSERT_EQ(runner.Results().size(), 1u) << out.str();
        const app::LevelResult& result = runner.Results()[0];
        EXPECT_EQ(result.levelsPlayed, 1);
        EXPECT_EQ(result.index, 0);
        EXPECT_EQ(result.total, levelZeroTotal);
        EXPECT_EQ(result.win, e2e::IsWinningScore(result.score, result.total, filterWin))
            << "score " << result.score << " of " << result.total;
        EXPECT_EQ(result.win, wins);
        EXPECT_TRUE(out.str().starts_with(app::LevelLine(result) + "\n")) << out.str();

        ASSERT_EQ(probe.Levels().size(), 1u);
        const RunProbe::Level& level = probe.Levels()[0];
        EXPECT_EQ(level.index, 0);
        EXPECT_EQ(level.total, levelZeroTotal);
        EXPECT_TRUE(level.ended) << "the door never reached the end of the track";
        EXPECT_EQ(level.scoreAtEnd, result.score);
        EXPECT_FALSE(level.entries.empty());
    }
}

TEST(LevelRoad, AWinAsksForTheNextLevelAndALossReplaysTheSame) {
    // From a first launch: the greedy player wins level 0 (then plays level 1, a tutorial
    // level, which the first pass does not skip); the idle player loses level 0 twice.
    for (const auto& [player, name] :
         {std::pair{Autoplay::Greedy, "greedy player"}, {Autoplay::Idle, "idle player"}}) {
        SCOPED_TRACE(name);
        const TempDir dir;
        app::HeadlessRunner runner(e2e::Headless(player, dir.File("prefs.json"), 2));
        RunProbe probe(runner);
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(out, err), 0) << err.str();

        const auto& results = runner.Results();
        ASSERT_EQ(results.size(), 2u) << out.str();
        // The runner stops once the level after the last result has been announced.
        ASSERT_EQ(probe.Announced().size(), 2u);
        int wins = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const app::LevelResult& played = results[i];
            wins += played.win ? 1 : 0;
            EXPECT_EQ(probe.Announced()[i], played.win ? played.index + 1 : played.index)
                << "after level " << played.index << (played.win ? " won" : " lost");
            if (i + 1 < results.size()) {
                EXPECT_EQ(results[i + 1].index, probe.Announced()[i]);
                EXPECT_EQ(results[i + 1].levelsPlayed, played.levelsPlayed + (played.win ? 1 : 0));
            }
        }
        EXPECT_EQ(probe.NextLevelRequests(), wins);
        EXPECT_EQ(probe.ReloadRequests(), 2 - wins);
        EXPECT_EQ(results[0].win, player == Autoplay::Greedy);
    }
}

TEST(LevelRoad, PlayingPastTheLastLevelWrapsAndSkipsTheTutorialLevelsForGood) {
    // A four-level set of shipped levels with tutorials 0 and 1; the greedy player wins levels
    // 2 and 3 outright, so the run goes 3 -> past the end -> 2 -> 3 -> past the end -> 2.
    const TempDir dir;
    const auto content = e2e::CopyShippedContent(dir);
    e2e::WriteFile(content / "levelset.json",
                   R"({"levelSet": ["level_00", "level_01", "level_02", "level_03"],)"
                   R"( "tutorialLevels": [0, 1]})");
    app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("prefs.json"), 3, 3);
    options.contentDir = content.string();
    app::HeadlessRunner runner(options);
    RunProbe probe(runner);
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(out, err), 0) << err.str();

    const auto& results = runner.Results();
    ASSERT_EQ(results.size(), 3u) << out.str();
    for (const auto& result : results) ASSERT_TRUE(result.win) << out.str();
    EXPECT_EQ(results[0].index, 3);
    EXPECT_EQ(results[1].index, 2);
    EXPECT_EQ(results[2].index, 3);
    EXPECT_EQ(probe.Announced(), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(results[2].levelsPlayed, results[0].levelsPlayed + 2);

    platform::FilePreferences saved(options.prefsFile);
    EXPECT_EQ(saved.GetInt("LevelIndex", -1), 2);
    EXPECT_EQ(saved.GetInt("TutorialAvailable", 1), 0);
    EXPECT_EQ(saved.GetInt("LevelIndexPlayed", -1), results[2].levelsPlayed + 1);
}

// The game's own level label is always connected: a missing level number there is a fault of
// the composition, found when the scene is built, not an error shown to the player.
TEST(LevelRoad, TheGamesLevelLabelRequiresItsLevelNumber) {
    const TempDir dir;
    app::Options options = e2e::Headless(Autoplay::Idle, dir.File("prefs.json"), 1);
    options.frames = 1;
    app::HeadlessRunner runner(options);
    bool checked = false;
    runner.afterFrame = [&](platform::World& world, app::Game&) {
        using Varnock::VUI::Shared::UpdateLabelBehaviour;
        auto* label = world.GetScene().FindFirst<UpdateLabelBehaviour>();
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->levelPlaying, nullptr);
        EXPECT_TRUE(label->levelPlayingRequired);
        checked = true;
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    EXPECT_TRUE(checked);
}

}  // namespace
