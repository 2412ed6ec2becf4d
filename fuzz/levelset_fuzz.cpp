// levelset.json from any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_content/content_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentReport report;
    const auto set = ParseLevelSetFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "levelset.json", report);
    if (set.has_value() == !report.Ok()) __builtin_trap();
    // A tutorial level must have another level after it: in a set of 3, indices 0 and 1 pass,
    // while 2 traps because 2 + 1 reaches the size.
    if (set)
        for (int index : set->tutorialLevels)
            if (index < 0 || index + 1 >= static_cast<int>(set->levelSet.size())) __builtin_trap();
    (void)report.Text();
    return 0;
}
