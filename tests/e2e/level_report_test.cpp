// tools/level-report on a tiny level set: its table holds the numbers that the game prints when
// the same levels are played by hand with the same players and seeds.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "e2e_support.h"
#include "support/run_command.h"

namespace {

// Runs the level-report script on a two-level set, then plays the same levels through the game
// binary and expects the same numbers in the script's table. Play turns one headless run into a
// Played, the test averages those over the seeds, and Fixed rounds them to the text the table
// shows. The match depends on both sides using the same content directory, players and seed
// counts.
struct Played {
    int score = 0;
    int total = 0;
    bool win = false;
    long frames = 0;
    int stars = 0;
    // A total of zero, as in the empty result of a failed run, gives 0 instead of a division by
    // zero. The cast keeps the fraction: 3 of 4 is 0.75, not 0.
    double share() const { return total > 0 ? static_cast<double>(score) / total : 0.0; }
};

// Each call has its own preferences file in a new temporary directory, so progress saved by one
// run cannot change the next. The index is a position in the level set: here 1 means level_09.
Played Play(const std::filesystem::path& content, int index, const std::string& player, int seed) {
    const e2e::TempDir dir;
    const e2e::ProcessResult run =
        e2e::RunClubdoor({"--headless", "--log-level", "error", "--autoplay=" + player, "--seed",
                          std::to_string(seed), "--force-level", std::to_string(index), "--content",
                          content.string(), "--prefs", dir.File("prefs.json")});
    const auto lines = e2e::ParseLevelLines(run.out);
    // ADD_FAILURE marks the test as failed but lets it go on, since gtest's fatal checks cannot be
    // used in a function that returns a value.
    if (lines.empty()) {
        ADD_FAILURE() << player << " printed no level line:\n" << run.out << run.err;
        return {};
    }
    return {lines[0].score, lines[0].total, lines[0].win, lines[0].frames, lines[0].stars};
}

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(LevelReport, TheTableHoldsTheNumbersTheRunsPrinted) {
    const e2e::TempDir dir;
    const std::filesystem::path content = e2e::CopyShippedContent(dir);
    e2e::WriteFile(content / "levelset.json",
                   R"({"levelSet": ["level_01", "level_09"], "tutorialLevels": [0]})");
    const std::filesystem::path out = dir.Path() / "report";

    std::string printed;
    const std::string command = std::string(CLUBDOOR_SOURCE_DIR) + "/tools/level-report" +
                                " --binary '" + CLUBDOOR_BINARY + "' --content '" +
                                content.string() + "' --out '" + out.string() +
                                "' --human-seeds 3 --random-seeds 2 --jobs 2";
    // Three seeds are too few for the shipped set's checks: failing them (exit 1) still writes
    // the page.
    const int exitCode = testing_support::RunCommand(command, printed);
    ASSERT_TRUE(exitCode == 0 || exitCode == 1) << exitCode << "\n" << printed;
    const std::string table = e2e::ReadFile(out / "levels.md");
    EXPECT_NE(printed.find(table.substr(0, 200)), std::string::npos);

    const char* names[] = {"level_01 (tutorial)", "level_09"};
    for (int index = 0; index < 2; ++index) {
        const Played greedy = Play(content, index, "greedy", 1);
        const Played idle = Play(content, index, "idle", 1);
        // Each is a mean over the seeds, built up in equal parts: two human wins in three make
        // 0.667, printed as "67%".
        double humanWins = 0, humanShare = 0, randomShare = 0;
        for (int seed = 1; seed <= 3; ++seed) {
            const Played human = Play(content, index, "human", seed);
            humanWins += human.win ? 1.0 / 3 : 0.0;
            humanShare += human.share() / 3;
        }
        for (int seed = 1; seed <= 2; ++seed)
            randomShare += Play(content, index, "random", seed).share() / 2;
        const std::string row = "| " + std::to_string(index) + " | " + names[index] + " | ";
        const std::size_t at = table.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n" << table;
        // Cutting at the newline keeps a match from coming out of the other level's row.
        const std::string line = table.substr(at, table.find('\n', at) - at);
        // The level set names no star shares: the tuning's apply.
        const std::string expected[] = {
            Fixed(greedy.frames / 60.0, "%.1f") + " | " + Fixed(greedy.share(), "%.2f") + " | " +
                std::to_string(greedy.stars) + " | " + Fixed(100 * humanWins, "%.0f") + "% | " +
                Fixed(humanShare, "%.2f") + " | ",
            " | " + Fixed(randomShare, "%.2f") + " | " + Fixed(idle.share(), "%.2f") +
                " | 0.70 | 0.85/1.00 |"};
        // The two pieces are searched separately, so whatever stands between them in the row is
        // not compared.
        for (const std::string& part : expected)
            EXPECT_NE(line.find(part), std::string::npos)
                << "row:      " << line << "\nexpected: ... " << part << " ...";
    }
    if (testing_support::RunCommand("command -v gnuplot >/dev/null", printed) == 0) {
        EXPECT_TRUE(std::filesystem::is_regular_file(out / "levels.png"));
    }
}

}  // namespace
