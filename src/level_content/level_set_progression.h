#pragma once

#include <map>
#include <string>
#include <vector>

#include "level_content/content_reader.h"
#include "shared/star_shares.h"

// The optional progression parts of levelset.json: the star shares of each level.

/// Reads `"stars": {"<level>": [two, three], ...}` of the level set into `stars`: each key a
/// level of `levelSet`, each value two shares in [0, 1] with the second at least the first.
/// Absent: every level keeps the tuning's shares.
void ReadLevelStars(content_json::Reader& reader, const content_json::json& document,
                    const std::vector<std::string>& levelSet,
                    std::map<std::string, StarShares>& stars);
