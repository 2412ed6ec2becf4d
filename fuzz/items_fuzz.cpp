// items.json from any bytes: a report, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_content/content_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentReport report;
    const auto catalogue = ParseItemCatalogue(
        std::string_view(reinterpret_cast<const char*>(data), size), "items.json", report);
    // A file is either sound or has at least one fault, never both or neither.
    if (catalogue.has_value() == !report.Ok()) __builtin_trap();
    (void)report.Text();
    return 0;
}
