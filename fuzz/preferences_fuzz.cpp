// The preferences file from any bytes: the store loads what it can, sets a value and saves,
// and the file it leaves reads back with that value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {

// A folder of this process's own, removed at exit (kept alive past static destruction, so the
// exit handler can still name it).
const std::filesystem::path& Folder() {
    static const std::filesystem::path* folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "clubdoor-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        platform::log::SetMinimumLevel(platform::log::Level::Error);
        return new std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(*folder, ignored);
               }) == 0;
    }();
    (void)removedAtExit;
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path file = folder / "preferences.json";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        platform::FilePreferences preferences(file);
        preferences.SetInt("fuzz", 7);
        preferences.SaveIfChanged();
    }
    platform::FilePreferences again(file);
    if (again.GetInt("fuzz", -1) != 7) __builtin_trap();
    return 0;
}
