// The books of a run, checked on every frame of whole levels played in this process: the score
// stays within 0 .. the level's total, it is always what the door entries add up to, and what
// the walls take vanishes without being scored.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "e2e_support.h"

namespace {

using app::Autoplay;
using e2e::RunProbe;

struct ProbedLevel {
    Autoplay player;
    int index;
    const char* why;
};

/// Plays one level from a fresh launch and hands back what the probe saw.
RunProbe::Level PlayOne(const ProbedLevel& run, bool& booksKept, std::string& faults) {
    const e2e::TempDir dir;
    app::HeadlessRunner runner(e2e::Headless(run.player, dir.File("prefs.json"), 1, run.index));
    RunProbe probe(runner);
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    EXPECT_EQ(probe.Levels().size(), 1u) << out.str();
    booksKept =
        probe.ScoreStayedInRange() && probe.ScoreMatchedEntries() && probe.EnteredItemsLived();
    faults = probe.Faults();
    if (probe.Levels().empty()) return {};
    EXPECT_TRUE(probe.Levels()[0].ended) << "the door never reached the end of the track";
    EXPECT_EQ(probe.Levels()[0].scoreAtEnd, runner.Results().at(0).score);
    return probe.Levels()[0];
}

TEST(RunBooks, TheScoreNeverLeavesZeroToTheTotal) {
    const ProbedLevel runs[] = {
        {Autoplay::Idle, 11, "lame items enter an empty club"},
        {Autoplay::Greedy, 1, "the greedy player fills the bar"},
        {Autoplay::Random, 5, "a random path"},
    };
    bool floorHeld = false;
    bool totalReached = false;
    for (const ProbedLevel& run : runs) {
        SCOPED_TRACE(run.why);
        bool kept = false;
        std::string faults;
        const RunProbe::Level level = PlayOne(run, kept, faults);
        EXPECT_TRUE(kept) << faults;
        EXPECT_GT(level.total, 0);
        // Whether the clamps were put to the test: an entry that would have taken the score
        // below 0, and a score that reached the total.
        int score = 0;
        for (const RunProbe::Entry& entry : level.entries) {
            floorHeld = floorHeld || score + entry.coolness < 0;
            score = std::clamp(score + entry.coolness, 0, level.total);
        }
        totalReached = totalReached || level.scoreAtEnd == level.total;
    }
    EXPECT_TRUE(floorHeld) << "no run pushed the score below 0";
    EXPECT_TRUE(totalReached) << "no run reached the level's total";
}

TEST(RunBooks, ItemsThatHitTheWallsVanishAndAreNeverScored) {
    const ProbedLevel runs[] = {
        {Autoplay::Idle, 10, "a door that stays in the middle"},
        {Autoplay::Random, 6, "a random path"},
        {Autoplay::Greedy, 9, "the greedy player sweeps lame items aside"},
    };
    for (const ProbedLevel& run : runs) {
        SCOPED_TRACE(run.why);
        bool kept = false;
        std::string faults;
        const RunProbe::Level level = PlayOne(run, kept, faults);
        // Scored items are the door's entries only, each once: the score after every entry,
        // every wall hit and every frame is their clamped sum, and the entered items live on.
        EXPECT_TRUE(kept) << faults;
        EXPECT_GT(level.wallHits, 0) << "no item met a wall";
        // Each wall hit destroyed one item that never entered, and nothing else vanished.
        EXPECT_EQ(level.itemsGone, level.wallHits);
        EXPECT_EQ(level.scoreAtEnd, level.expectedScore);
    }
}

}  // namespace
