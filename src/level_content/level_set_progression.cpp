/*
 * Reads the two optional progression tables of a level set, star shares and chapters, into
 * containers the caller owns. Both functions report a fault through the reader under its JSON
 * pointer, skip the entry and go on, so one pass can list several faults while the good entries
 * are still stored. A filled container is thus no proof of a faultless document. Star entries are
 * checked independently, but a chapter is checked against the last one accepted, so array order
 * matters there.
 */
#include "level_content/level_set_progression.h"

#include <algorithm>

#include "level_content/chapter_look_reader.h"

using content_json::json;
using content_json::Quote;

void ReadLevelStars(content_json::Reader& reader, const json& document,
                    const std::vector<std::string>& levelSet,
                    std::map<std::string, StarShares>& stars) {
    if (!document.contains("stars")) return;
    const json& table = document["stars"];
    if (!table.is_object()) {
        reader.Fail("/stars",
                    "expected an object of level names to [two, three] star shares, "
                    "got " +
                        content_json::Describe(table));
        return;
    }
    for (const auto& [name, value] : table.items()) {
        const std::string at = "/stars/" + content_json::Reader::Pointer(name);
        if (std::find(levelSet.begin(), levelSet.end(), name) == levelSet.end()) {
            reader.Fail(at, "expected the name of a level of levelSet, got " + Quote(name));
            continue;
        }
        const auto shares =
            reader.Numbers(value, at, 2, "[two, three]: the shares of two and three stars");
        if (!shares) continue;
        const float two = (*shares)[0];
        const float three = (*shares)[1];
        if (two < 0.0f || two > 1.0f || three < 0.0f || three > 1.0f) {
            reader.Fail(at, "expected shares in [0, 1], got " + content_json::Describe(value));
            continue;
        }
        // Equal shares pass: [0.5, 0.5] is stored, while [0.8, 0.5] fails at its second element.
        if (three < two) {
            reader.Fail(at + "/1",
                        "expected the three-star share to be at least the two-star "
                        "share (" +
                            content_json::Describe(value[0]) + "), got " +
                            content_json::Describe(value[1]));
            continue;
        }
        // Replaces shares already held under this name; levels the table leaves out keep what the
        // caller put in the map.
        stars[name] = {two, three};
    }
}

void ReadChapters(content_json::Reader& reader, const json& document, int levelCount,
                  std::vector<ChapterRecord>& chapters) {
    if (!document.contains("chapters")) return;
    const json& list = document["chapters"];
    if (!reader.Array(list, "/chapters", content_limits::kLevelSetLevels, "an array of chapters",
                      /*allowEmpty=*/false))
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/chapters/" + std::to_string(i);
        const json& entry = list[i];
        if (!reader.Object(entry, at, {"name", "firstLevel"},
                           {"carpet", "walls", "light", "room", "music"}))
            continue;
        ChapterRecord chapter;
        const auto name = reader.Name(entry["name"], at + "/name");
        const auto first = reader.Int(entry["firstLevel"], at + "/firstLevel");
        if (!name || !first) continue;
        // The bound follows the last accepted chapter, not the entry before in the array. After
        // chapters at 0 and 5 the next has to start at 6 or later; had the one at 5 been rejected,
        // 1 would do. The vector should come in empty, or its old last chapter would set the
        // bound.
        const int earliest = chapters.empty() ? 0 : chapters.back().firstLevel + 1;
        if (i == 0 && *first != 0) {
            reader.Fail(at + "/firstLevel", "expected 0: the first chapter starts the set, got " +
                                                std::to_string(*first));
            continue;
        }
        if (*first < earliest || *first >= levelCount) {
            reader.Fail(at + "/firstLevel",
                        "expected a level index from " + std::to_string(earliest) + " to " +
                            std::to_string(levelCount - 1) +
                            " (after the chapter before, within the set), got " +
                            std::to_string(*first));
            continue;
        }
        chapter.name = *name;
        chapter.firstLevel = *first;
        if (entry.contains("carpet")) {
            const auto color = reader.Color(entry["carpet"], at + "/carpet");
            if (!color) continue;
            chapter.look.carpet = *color;
        }
        if (entry.contains("walls")) {
            const auto color = reader.Color(entry["walls"], at + "/walls");
            if (!color) continue;
            chapter.look.walls = *color;
        }
        // The chapter is stored only after all its parts were read, so one bad colour drops it
        // whole and leaves the next bound unchanged.
        if (!ReadChapterLookParts(reader, entry, at, chapter.look)) continue;
        chapters.push_back(chapter);
    }
}
