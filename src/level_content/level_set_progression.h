#pragma once

#include <map>
#include <string>
#include <vector>

#include "level_content/content_reader.h"
#include "level_content/level_data.h"
#include "shared/star_shares.h"

// The optional progression parts of levelset.json: the star shares of each level and the
// chapters of the set.

/// Reads `"stars": {"<level>": [two, three], ...}` of the level set into `stars`: each key a
/// level of `levelSet`, each value two shares in [0, 1] with the second at least the first.
/// Absent: every level keeps the tuning's shares.
void ReadLevelStars(content_json::Reader& reader, const content_json::json& document,
                    const std::vector<std::string>& levelSet,
                    std::map<std::string, StarShares>& stars);

/// Reads `"chapters": [{"name", "firstLevel", "carpet", "walls"}, ...]` into `chapters`: the
/// first chapter starts at level 0, each later one after the one before and within the set's
/// `levelCount` levels; colours are [r, g, b] in [0, 1], both optional (the first chapter's
/// look by default), as are the light, the room and the music (ReadChapterLookParts). Absent: the
/// whole set is one chapter of the default look.
void ReadChapters(content_json::Reader& reader, const content_json::json& document, int levelCount,
                  std::vector<ChapterRecord>& chapters);
