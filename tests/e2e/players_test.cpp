// The shipped levels against the built-in players: a player who steers for the cool items wins
// most of them, one who never touches the screen loses most. Each level is played once from a
// fresh launch with a forced start level: all forty in the optimised build, every fourth one
// under the sanitizers, where all forty would take minutes.

#include <gtest/gtest.h>

#include <sstream>

#include "e2e_support.h"

namespace {

using app::Autoplay;

struct Tally {
    int played = 0;
    int wins = 0;
    std::string lines;
};

constexpr int kShippedLevels = 40;
constexpr int kLevelStride = e2e::kSanitizedBuild ? 4 : 1;
constexpr int kLevelsPlayed = (kShippedLevels + kLevelStride - 1) / kLevelStride;

Tally PlayShippedLevels(Autoplay player) {
    Tally tally;
    for (int index = 0; index < kShippedLevels; index += kLevelStride) {
        const e2e::TempDir dir;
        app::HeadlessRunner runner(e2e::Headless(player, dir.File("prefs.json"), 1, index));
        std::ostringstream out, err;
        EXPECT_EQ(runner.Run(out, err), 0) << err.str();
        if (runner.Results().size() != 1) {
            ADD_FAILURE() << "level " << index << " did not end once:\n" << out.str();
            continue;
        }
        const app::LevelResult& result = runner.Results()[0];
        EXPECT_EQ(result.index, index);
        ++tally.played;
        tally.wins += result.win ? 1 : 0;
        tally.lines += app::LevelLine(result) + "\n";
    }
    return tally;
}

TEST(Players, TheGreedyPlayerWinsMostShippedLevelsAndTheIdleOneLosesMost) {
    const Tally greedy = PlayShippedLevels(Autoplay::Greedy);
    EXPECT_EQ(greedy.played, kLevelsPlayed);
    EXPECT_GT(2 * greedy.wins, greedy.played) << greedy.lines;

    const Tally idle = PlayShippedLevels(Autoplay::Idle);
    EXPECT_EQ(idle.played, kLevelsPlayed);
    EXPECT_GT(2 * (idle.played - idle.wins), idle.played) << idle.lines;
}

TEST(Players, TheHumanLikePlayerPlaysTheSameRunForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        const e2e::TempDir dir;
        app::Options options = e2e::Headless(Autoplay::Human, dir.File("prefs.json"), 2, 2);
        options.seed = seed;
        app::HeadlessRunner runner(options);
        std::ostringstream out, err;
        EXPECT_EQ(runner.Run(out, err), 0) << err.str();
        return out.str();
    };
    const std::string first = play(3);
    EXPECT_EQ(e2e::ParseLevelLines(first).size(), 2u) << first;
    EXPECT_EQ(first, play(3));
}

}  // namespace
