// The clubdoor executable's contract, run as a separate process: what it prints, its exit
// status, the same output for the same seed, and progress that a second launch picks up.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "e2e_support.h"
#include "platform/storage/preferences.h"

namespace {

using e2e::RunClubdoor;
using e2e::TempDir;

// Shared by the two places where the usage text appears: after the reason on the error stream for
// bad usage, and at the very start of normal output for --help.
const std::string kUsageStart = "usage: clubdoor";

// The preferences path is a required argument because it carries progress: tests that pass the
// same path continue a game, tests that pass different ones start afresh. The log level stays at
// "warning" because one test looks for a warning line on the error stream.
std::vector<std::string> HeadlessRun(const std::string& prefs, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {
        "--headless",  "--prefs", prefs, "--content", e2e::ShippedContent().string(),
        "--log-level", "warning"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

/// Each level line agrees with itself (the share is the score over the total to two decimals,
/// the outcome is what the share calls for) and the summary line counts the level lines.
void ExpectConsistentReport(const std::string& out) {
    const auto levels = e2e::ParseLevelLines(out);
    // The winning share is read from the shipped tuning, so retuning the game does not break this
    // check.
    const float filterWin = e2e::ShippedFilterWin();
    int wins = 0;
    for (const e2e::PrintedLevel& level : levels) {
        char share[32];
        // The share is compared as printed text: a score of 7 out of 12 is 0.5833 and has to
        // appear as "0.58".
        std::snprintf(share, sizeof share, "%.2f",
                      static_cast<double>(level.score) / static_cast<double>(level.total));
        EXPECT_EQ(level.share, share) << out;
        // The outcome is worked out from the score and the total, not from the rounded share. With
        // a threshold of 0.6, for instance, 299 of 500 prints as 0.60 but is 0.598 and therefore a
        // loss.
        EXPECT_EQ(level.win, e2e::IsWinningScore(level.score, level.total, filterWin)) << out;
        wins += level.win ? 1 : 0;
    }
    // Stops at "frames=" because the number of frames has no counterpart to compare it with here.
    const std::string summary = "levels=" + std::to_string(levels.size()) +
                                " wins=" + std::to_string(wins) +
                                " losses=" + std::to_string(levels.size() - wins) + " frames=";
    // Starting the search two characters from the end steps over the closing newline; otherwise
    // that newline would be found and the last line would come out empty. With a single line there
    // is no earlier newline, and the whole output is taken.
    const auto at = out.rfind('\n', out.size() - 2);
    const std::string last = out.substr(at == std::string::npos ? 0 : at + 1);
    EXPECT_TRUE(last.starts_with(summary)) << out;
}

TEST(CommandLine, ASecondLaunchOnTheSamePreferencesContinuesWhereTheFirstStopped) {
    const TempDir dir;
    const std::string prefs = dir.File("prefs.json");
    const auto first = RunClubdoor(HeadlessRun(prefs, {"--autoplay", "--levels", "2"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto firstLevels = e2e::ParseLevelLines(first.out);
    ASSERT_EQ(firstLevels.size(), 2u) << first.out;
    ExpectConsistentReport(first.out);
    const e2e::PrintedLevel& last = firstLevels.back();
    // A win moves both counters on by one, while a loss leaves them so that the same level is
    // played again. The expectation follows whichever outcome the second level had.
    const int nextIndex = last.win ? last.index + 1 : last.index;
    const int nextLevel = last.win ? last.level + 1 : last.level;

    {
        // Reads the file the first process left behind, in a block of its own so that this reader
        // is gone before the second launch uses the same path. The default of -1 makes a missing
        // key fail instead of passing for level 0.
        platform::FilePreferences saved(prefs);
        EXPECT_EQ(saved.GetInt("LevelIndex", -1), nextIndex);
        EXPECT_EQ(saved.GetInt("LevelIndexPlayed", -1), nextLevel);
    }

    const auto second = RunClubdoor(HeadlessRun(prefs, {"--autoplay", "--levels", "1"}));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto secondLevels = e2e::ParseLevelLines(second.out);
    ASSERT_EQ(secondLevels.size(), 1u) << second.out;
    EXPECT_EQ(secondLevels[0].index, nextIndex) << first.out << second.out;
    EXPECT_EQ(secondLevels[0].level, nextLevel) << first.out << second.out;
}

// A preferences path the game must not use: the run plays on with one warning and leaves the
// path as it was.
TEST(CommandLine, APreferencesPathThatIsNotAUsableFilePlaysOnAndIsLeftAlone) {
    const TempDir dir;
    const std::filesystem::path folder = dir.File("folder.json");
    std::filesystem::create_directories(folder / "inside");
    const std::string pipe = dir.File("pipe.json");
    // Opening a named pipe that nobody else holds open normally blocks, so a game that simply
    // opened this path would hang instead of playing on.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string readOnly = dir.File("read-only.json");
    e2e::WriteFile(readOnly, "{\"LevelIndex\": 4}");
    // Replaces all permissions with read for the owner, so the file can be loaded but not written
    // back.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);

    for (const std::string& path : {folder.string(), pipe, readOnly}) {
        SCOPED_TRACE(path);
        const auto run = RunClubdoor(HeadlessRun(path, {"--autoplay", "--levels", "1"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(e2e::ParseLevelLines(run.out).size(), 1u) << run.out;
        EXPECT_NE(run.err.find("[warning] preferences file " + path), std::string::npos) << run.err;
        // A message with "moved it" would mean that the game had put the path aside, which must
        // not happen to any of these three.
        EXPECT_EQ(run.err.find("moved it"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(e2e::ReadFile(readOnly), "{\"LevelIndex\": 4}");
    // The folder, the pipe and the read-only file make three entries; a backup or temporary file
    // left beside them would make a fourth.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              3)
        << "nothing moved aside or added";
}

TEST(CommandLine, TheSameSeedGivesTheSameOutputByteForByte) {
    const TempDir dir;
    // Every run gets its own preferences file. With a shared one the second run would continue
    // from the first one's progress and print other levels even with the same seed.
    auto run = [&](const std::string& name, const std::string& seed) {
        const auto result = RunClubdoor(
            HeadlessRun(dir.File(name), {"--autoplay=random", "--levels", "2", "--seed", seed}));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(e2e::ParseLevelLines(result.out).size(), 2u) << result.out;
        ExpectConsistentReport(result.out);
        return result.out;
    };
    const std::string once = run("a.json", "7");
    const std::string again = run("b.json", "7");
    EXPECT_EQ(once, again);
    // Equal output is not enough: the saved progress has to match byte for byte as well.
    EXPECT_EQ(e2e::ReadFile(dir.File("a.json")), e2e::ReadFile(dir.File("b.json")));
    // The seed does steer the run, so equal output is not a coincidence of a fixed path.
    EXPECT_NE(run("c.json", "8"), once);
}

TEST(CommandLine, BadUsageExitsWithStatusTwoAndTheUsageText) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--levels", "0"},
        {"--headless", "--autoplay=clever"},
        {"--headless", "--validate"},
        {"--headless=yes", "--autoplay"},
        {"--validate", "--seed", "2"},
        {"--headless", "--autoplay", "--press", "5,5@9223372036854775807"},
        {"--screenshot", "big.png", "--size", "16384x16384"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        const auto result = RunClubdoor(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.starts_with("clubdoor: ")) << result.err;
        EXPECT_NE(result.err.find(kUsageStart), std::string::npos) << result.err;
        // A refused command line writes nothing to normal output, so the reason and the usage text
        // are found on the error stream alone.
        EXPECT_EQ(result.out, "");
    }
    const auto help = RunClubdoor({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with(kUsageStart)) << help.out;
}

TEST(CommandLine, BrokenContentExitsWithStatusThreeAndTheReport) {
    struct Breakage {
        const char* file;
        const char* why;
        // Damages one file of a copied content folder; it receives the full path of that file.
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Breakage breakages[] = {
        {"tuning.json", "not JSON",
         [](const std::filesystem::path& file) { e2e::WriteFile(file, "{ \"filterWin\": "); }},
        {"level_03.json", "an unknown item kind",
         [](const std::filesystem::path& file) {
             std::string text = e2e::ReadFile(file);
             const auto at = text.find("\"FemaleCool2\"");
             // ASSERT returns from the enclosing function, which works here because the lambda
             // returns nothing. It leaves just the lambda, but the test is already marked as
             // failed if the shipped level no longer holds this kind.
             ASSERT_NE(at, std::string::npos);
             // The 13 characters are the 11 of the name and its two quotes. Only the first
             // occurrence is replaced, which is enough to spoil the level.
             text.replace(at, 13, "\"NoSuchKind\"");
             e2e::WriteFile(file, text);
         }},
        {"levelset.json", "a level that does not exist",
         [](const std::filesystem::path& file) {
             e2e::WriteFile(file,
                            R"({"levelSet": ["level_00", "level_99"], "tutorialLevels": []})");
         }},
    };
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(std::string(breakage.file) + ": " + breakage.why);
        // A fresh copy for each breakage keeps the damages from adding up, so the report can be
        // tied to the one file that was changed.
        const TempDir dir;
        const auto content = e2e::CopyShippedContent(dir);
        const std::string name = breakage.file;
        // Level files live in the "levels" folder, the other two at the top of the content.
        breakage.apply(name.starts_with("level_") ? content / "levels" / name : content / name);

        const auto validate = RunClubdoor({"--validate", "--content", content.string()});
        EXPECT_EQ(validate.exitCode, 3);
        // Validation names the broken file on normal output, since the report is its result; a
        // game that refuses to start names it on the error stream, as checked below.
        EXPECT_NE(validate.out.find(breakage.file), std::string::npos) << validate.out;

        const std::string prefs = dir.File("prefs.json");
        const auto play = RunClubdoor(
            {"--headless", "--autoplay", "--content", content.string(), "--prefs", prefs});
        EXPECT_EQ(play.exitCode, 3);
        EXPECT_NE(play.err.find(breakage.file), std::string::npos) << play.err;
        EXPECT_TRUE(e2e::ParseLevelLines(play.out).empty()) << play.out;
    }
}

TEST(CommandLine, TheShippedContentValidatesClean) {
    const auto result = RunClubdoor({"--validate", "--content", e2e::ShippedContent().string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("is clean"), std::string::npos) << result.out;
    // The number is that of the shipped level set and has to be changed together with it.
    EXPECT_NE(result.out.find("40 levels in the set"), std::string::npos) << result.out;
}

}  // namespace
