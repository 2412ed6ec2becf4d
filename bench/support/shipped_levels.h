#pragma once

#include <string>
#include <vector>

namespace bench {

/// The names of the shipped levels in play order, read from the shipped content's level set
/// (loaded once). Throws std::runtime_error when the content does not load or has no levels.
const std::vector<std::string>& ShippedLevels();

/// The index of the last level of the set, the one a benchmark of "the shipped level" plays:
/// the longest and densest levels come last.
int LastShippedLevel();

}  // namespace bench
