// Play allocates nothing: every shipped level from its gameplay start to its result on screen,
// and a retry of it, runs its frames (World::Step) without a heap allocation. Lists, pools,
// texts and keys are made while a level loads, from the level's own counts; a frame that
// allocates fails here, named by its level. This counts, it does not time.
//
// The counter (bench/support/allocation_counter.cpp) replaces malloc, calloc, realloc and the
// global operator new of this program. Run the program with
// CLUBDOOR_BENCH_TRACE_ALLOCATIONS=1 to print the call stack of every allocation counted.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "allocation_counter.h"
#include "played_game.h"
#include "shipped_levels.h"

namespace {

// More frames than any level takes from its start to its result (the longest about 2,700).
constexpr int kMaxLevelFrames = 20000;

// Frames of the world until the result is on screen, counting the allocations of the steps;
// the greedy player steers (its steering, which the game does not have, is not counted), or
// nobody does. -1 when no result came.
long long PlayToResult(bench::PlayedGame& game, bool steered) {
    long long allocations = 0;
    for (int frame = 0; frame < kMaxLevelFrames; ++frame) {
        if (steered) game.Steer();
        bench::StartCountingAllocations();
        game.StepWorld();
        allocations += static_cast<long long>(bench::StopCountingAllocations().allocations);
        if (game.ResultShown()) return allocations;
    }
    return -1;
}

void ReportSites() {
    if (bench::TracingAllocations()) bench::PrintAllocationSites(stderr);
}

// The counter is in place: without it every test below would pass.
TEST(PlayAllocations, TheCounterSeesAnAllocation) {
    bench::StartCountingAllocations();
    auto* made = new std::string(100, 'x');
    const bench::AllocationCount counted = bench::StopCountingAllocations();
    delete made;
    EXPECT_GE(counted.allocations, 2u);
}

// Each level as a player goes through the set on one game: a win, then the level again (the
// retry a result offers) played by nobody, to its loss. The wins and losses show both result
// screens.
TEST(PlayAllocations, EveryShippedLevelWonAndRetriedToALossAllocatesNothing) {
    const std::vector<std::string>& levels = bench::ShippedLevels();
    bench::PlayedGame game(0);
    std::string allocating;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        const std::string& name = levels[static_cast<std::size_t>(level)];
        if (level > 0) game.RequestLevel(level);
        ASSERT_GE(game.RunUntilGameplayStart(), 0) << name << " did not start";
        const long long won = PlayToResult(game, true);
        ASSERT_GE(won, 0) << name << " showed no result to the greedy player";
        game.RequestLevel(level);
        ASSERT_GE(game.RunUntilGameplayStart(), 0) << name << " did not start again";
        const long long lost = PlayToResult(game, false);
        ASSERT_GE(lost, 0) << name << " showed no result to nobody steering";
        if (won + lost > 0)
            allocating += " " + name + ": " + std::to_string(won) + " + " + std::to_string(lost);
    }
    ReportSites();
    EXPECT_EQ(allocating, "") << "levels that allocated in play (the win + the retry)";
}

// A level started first in the process, as a launch on the level the player reached: nothing
// that an earlier level made (first sounds, first texts) carries it.
TEST(PlayAllocations, EveryShippedLevelPlayedFirstAllocatesNothing) {
    const std::vector<std::string>& levels = bench::ShippedLevels();
    std::string allocating;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        const std::string& name = levels[static_cast<std::size_t>(level)];
        bench::PlayedGame game(level);
        ASSERT_GE(game.RunUntilGameplayStart(), 0) << name << " did not start";
        const long long won = PlayToResult(game, true);
        ASSERT_GE(won, 0) << name << " showed no result";
        if (won > 0) allocating += " " + name + ": " + std::to_string(won);
    }
    ReportSites();
    EXPECT_EQ(allocating, "") << "levels that allocated in play";
}

}  // namespace
