// `clubdoor --validate` on damaged copies of the shipped content: one "file:line:col: error: "
// line per fault, at the damaged place, as editors, vim's quickfix and CI annotations read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

using e2e::TempDir;

/// One damage: in `file` (of the content folder), the first `find` becomes `replace` (when
/// `find` is empty, `replace` is the file's whole text, in a file that may be new). Each fault it
/// causes is at byte `at` of the replacement, with `message` in its line.
struct Fault {
    std::size_t at;
    const char* message;
};
struct Damage {
    const char* name;
    const char* file;
    const char* find;
    const char* replace;
    std::vector<Fault> faults;
    /// Also made in the copy that takes every damage so marked at once (one per file, and the
    /// catalogue sound, as the level totals are checked only against a sound one).
    bool together = true;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"a syntax error",
         "tuning.json",
         "\"trackLimits\": ",
         "\"trackLimits\": ,",
         {{15, "expected valid JSON: syntax error while parsing value - unexpected ','"}}},
        {"an invalid literal, shown at its start",
         "items.json",
         "\"loop\": true",
         "\"loop\": tru",
         {{8, "invalid literal"}},
         false},
        {"a value of the wrong type",
         "levels/level_03.json",
         "\"FemaleCool2\"",
         "\"NoSuchKind\"",
         {{0, "expected an item kind"}}},
        {"an unknown key, shown at the key",
         "tuning.json",
         "\"joySens\"",
         "\"joySense\"",
         {{0, "/joySense: unknown key"}},
         false},
        {"a key twice, shown at the second",
         "items.json",
         "\"entryState\": \"Idle\",",
         "\"entryState\": \"Idle\", \"entryState\": \"Idle\",",
         {{22, "expected each key once in an object"}},
         false},
        {"a number out of range",
         "levels/level_06.json",
         "\"trackLenght\": ",
         "\"trackLenght\": 9",
         {{15, "/trackSavedData/trackLenght: expected a track length from 10 to 1000"}}},
        {"a total the catalogue does not give",
         "levels/level_04.json",
         "\"totalCoolness\": ",
         "\"totalCoolness\": 1",
         {{17, "the sum of the positive coolness of its items"}}},
        // Added after level 5: the names the star shares are keyed by stay in the set.
        {"a set naming a missing level",
         "levelset.json",
         "\"level_05\"",
         "\"level_05\", \"level_99\"",
         {{12, "no level_99.json there"}}},
        // A new room: a fault in a room the levels use would also fault every level of it.
        {"a room's point of four numbers",
         "rooms/room_extra.json",
         "",
         R"({"places": [[0, 0, 1]], "wall": {"position": [0, 0, 0], "size": [1, 1, 1]},
 "endPosition": [1, 0, 0, 0]})",
         {{92, "/endPosition: expected an array of 3 numbers"}}},
        {"a tutorial stop past the end",
         "levels/level_00.json",
         "{\"z\":8.0",
         "{\"z\":800.0",
         {{5, "before the end trigger"}}},
        {"a document of the wrong kind",
         "levels/level_08.json",
         "",
         "[]",
         {{0, "/: expected an object, got an array of 0"}}},
    };
    return damages;
}

/// Line and column (from 1, in bytes) of byte `offset` of `text`, counted here on their own.
std::string Place(const std::string& text, std::size_t offset) {
    const std::string before = text.substr(0, offset);
    const auto newline = before.rfind('\n');
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column = newline == std::string::npos ? offset + 1 : offset - newline;
    return std::to_string(line) + ":" + std::to_string(column);
}

struct ExpectedLine {
    std::string start;  // "file:line:col: error: "
    std::string message;
};

/// Makes the damage in the copy and returns the lines it must cause.
std::vector<ExpectedLine> Apply(const std::filesystem::path& content, const Damage& damage) {
    const std::filesystem::path file = content / damage.file;
    std::string text = *damage.find ? e2e::ReadFile(file) : std::string();
    const std::size_t at = *damage.find ? text.find(damage.find) : 0;
    EXPECT_NE(at, std::string::npos) << damage.file << " holds no " << damage.find;
    if (at == std::string::npos) return {};
    if (*damage.find)
        text.replace(at, std::string(damage.find).size(), damage.replace);
    else
        text = damage.replace;
    e2e::WriteFile(file, text);
    std::vector<ExpectedLine> lines;
    for (const Fault& fault : damage.faults)
        lines.push_back(
            {file.string() + ":" + Place(text, at + fault.at) + ": error: ", fault.message});
    return lines;
}

/// The lines of `out` that tools take for errors.
std::vector<std::string> ErrorLines(const std::string& out) {
    static const std::regex errorLine("^[^:]+:[0-9]+:[0-9]+: error: .*");
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);)
        if (std::regex_match(line, errorLine)) lines.push_back(line);
    return lines;
}

void ExpectExactly(const std::string& out, const std::vector<ExpectedLine>& expected) {
    const std::vector<std::string> lines = ErrorLines(out);
    EXPECT_EQ(lines.size(), expected.size()) << out;
    for (const ExpectedLine& line : expected) {
        bool found = false;
        for (const std::string& printed : lines)
            found = found || (printed.starts_with(line.start) &&
                              printed.find(line.message) != std::string::npos);
        EXPECT_TRUE(found) << "wanted " << line.start << "..." << line.message << "...\ngot:\n"
                           << out;
    }
}

TEST(ValidateReport, EachFaultIsOneLineAtItsLineAndColumn) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        const TempDir dir;
        const auto content = e2e::CopyShippedContent(dir);
        const auto expected = Apply(content, damage);
        const auto result = e2e::RunClubdoor({"--validate", "--content", content.string()});
        EXPECT_EQ(result.exitCode, 3);
        ExpectExactly(result.out, expected);
    }
}

TEST(ValidateReport, FaultsOfManyFilesAreEachReported) {
    const TempDir dir;
    const auto content = e2e::CopyShippedContent(dir);
    std::vector<ExpectedLine> expected;
    std::set<std::string> files;
    for (const Damage& damage : Damages()) {
        if (!damage.together) continue;
        ASSERT_TRUE(files.insert(damage.file).second) << "one damage a file: " << damage.file;
        for (ExpectedLine& line : Apply(content, damage)) expected.push_back(std::move(line));
    }
    const auto result = e2e::RunClubdoor({"--validate", "--content", content.string()});
    EXPECT_EQ(result.exitCode, 3);
    ExpectExactly(result.out, expected);

    // Starting a run prints the same report.
    const auto play = e2e::RunClubdoor(
        {"--headless", "--content", content.string(), "--prefs", dir.File("prefs.json")});
    EXPECT_EQ(play.exitCode, 3);
    ExpectExactly(play.err, expected);
}

}  // namespace
