#pragma once

#include <filesystem>

namespace testing_support {

/// The content folder the game ships, in the source tree.
inline std::filesystem::path ShippedContent() {
    return std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets";
}

}  // namespace testing_support
