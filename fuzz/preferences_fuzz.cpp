// The preferences file's bytes: parsed as the store reads them, and a parsed file written back
// and parsed again gives the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/storage/preferences_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values =
        platform::ParsePreferences(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    const auto again = platform::ParsePreferences(platform::FormatPreferences(*values));
    if (!again || *again != *values) __builtin_trap();
    return 0;
}
