// A level file from any bytes, then checked against the shipped catalogue as the loader does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_content/content_files.h"
#include "level_content/content_library.h"
#include "shared/asset.h"

namespace {

const ContentLibrary& ShippedCatalogue() {
    // Both statics live across inputs: the catalogue is loaded on the first call and reused, and
    // the registry it was built on lasts as long. A failed load traps, since no input could be
    // checked without it.
    static AssetRegistry assets;
    static const ContentLibrary* library = [] {
        auto* content = new ContentLibrary(assets);
        ContentReport report;
        if (!content->LoadItems(CLUBDOOR_DEFAULT_CONTENT, report)) __builtin_trap();
        return content;
    }();
    return *library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentReport report;
    const auto level = ParseLevelFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "levels/level_00.json", "level_00", report);
    // Traps on a level that came with faults, and on a missing level that reported none.
    if (level.has_value() == !report.Ok()) __builtin_trap();
    if (level) {
        (void)ShippedCatalogue().ExpectedTotal(level->data);
        (void)LevelFileText(*level);
    }
    (void)report.Text();
    return 0;
}
