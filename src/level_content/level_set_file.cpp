// levelset.json: the level names in play order and the tutorial levels.
#include <set>

#include <nlohmann/json.hpp>

#include "level_content/content_files.h"
#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/level_set_progression.h"

using content_json::Quote;
using content_json::Reader;
using nlohmann::json;

namespace {

namespace limits = content_limits;

// Builds the level set from a parsed document. The level names have to be read first, because the
// tutorial indices, the stars and the chapters are checked or read against them. Faults are
// collected along the way and decide only at the end.
std::optional<LevelSetFile> LevelSetFileFrom(Reader& reader, const json& document) {
    if (!reader.Object(document, "", {"levelSet", "tutorialLevels"}, {"stars", "chapters"}))
        return std::nullopt;

    LevelSetFile set;
    const json& levels = document["levelSet"];
    // Kept for later: the level count used for the tutorial indices and the chapters is taken from
    // this array only if it was accepted.
    const bool levelsRead = reader.Array(levels, "/levelSet", limits::kLevelSetLevels,
                                         "an array of level names", /*allowEmpty=*/false);
    if (levelsRead) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string at = "/levelSet/" + std::to_string(i);
            const auto name = reader.String(levels[i], at, false, 1024);
            if (!name) continue;
            if (const std::string problem = LevelNameProblem(*name); !problem.empty()) {
                reader.Fail(at,
                            "expected a level name (a file name in levels/ without "
                            "\".json\"), got " +
                                Quote(*name) + ": " + problem);
                continue;
            }
            // Refused names are skipped, so this list can be shorter than the file's array.
            set.levelSet.push_back(*name);
        }
    }
    const json& tutorials = document["tutorialLevels"];
    if (reader.Array(tutorials, "/tutorialLevels", limits::kLevelSetLevels,
                     "an array of level indices")) {
        // Counts the file's entries, not the accepted names. With four names of which the second
        // is refused, set.levelSet holds three, yet index 2 is still judged against four and
        // causes no further fault.
        const int count = levelsRead ? static_cast<int>(levels.size()) : 0;
        std::set<int> seen;
        for (std::size_t i = 0; i < tutorials.size(); ++i) {
            const std::string at = "/tutorialLevels/" + std::to_string(i);
            const auto index = reader.Int(tutorials[i], at);
            if (!index) continue;
            // With 10 levels, this check lets 0 to 9 through and the next one takes out 9, which
            // leaves 0 to 8 for tutorials.
            if (*index < 0 || *index >= count) {
                reader.Fail(at, "expected an index into the level set (0 to " +
                                    std::to_string(count - 1) + "), got " + std::to_string(*index));
                continue;
            }
            if (*index == count - 1) {
                // Past the end of the set the cycle steps over tutorial levels; the last level
                // must not be one, or stepping over it leaves the set.
                reader.Fail(at, "expected an index below the last level's (" +
                                    std::to_string(count - 1) +
                                    "): the last level of the set cannot be a tutorial level");
                continue;
            }
            // insert() reports in `second` whether the index was new. Indices refused above never
            // get into `seen`, so a repeated bad index gets its range message each time.
            if (!seen.insert(*index).second) {
                reader.Fail(at, "expected each tutorial index once, got " + std::to_string(*index) +
                                    " again");
                continue;
            }
            set.tutorialLevels.push_back(*index);
        }
    }
    ReadLevelStars(reader, document, set.levelSet, set.stars);
    ReadChapters(reader, document, levelsRead ? static_cast<int>(levels.size()) : 0, set.chapters);
    // One fault drops the whole set, so a list shortened by refused names never reaches a caller,
    // who would find its indices shifted.
    if (reader.Faults() > 0) return std::nullopt;
    return set;
}

}  // namespace

// Gives nothing when the file cannot be parsed or its content has a fault.
std::optional<LevelSetFile> ReadLevelSetFile(const std::filesystem::path& file,
                                             ContentReport& report,
                                             const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kLevelSetFileBytes, folder);
    if (!document) return std::nullopt;
    return LevelSetFileFrom(reader, *document);
}

// Puts text from memory through the same checks as a file; `file` serves the report only.
std::optional<LevelSetFile> ParseLevelSetFile(std::string_view text, const std::string& file,
                                              ContentReport& report) {
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return LevelSetFileFrom(reader, *document);
}
