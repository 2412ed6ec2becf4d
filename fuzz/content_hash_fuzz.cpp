// The content hash's walk over a folder built from any bytes: files where the loader looks and
// where it does not, links into and out of the folder (to a file, to /, to a device, in a loop,
// to nothing), pipes and directories under file names. The walk must end without waiting, give
// the same hash twice, and not change for what the loader never reads.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/run_recording.h"

namespace {

namespace fs = std::filesystem;

// Where an entry may be made: the loader's places first, then others.
const char* const kNames[] = {
    "tuning.json",   "items.json",           "levelset.json",     "rooms/a.json",    "rooms/b.json",
    "levels/a.json", "levels/b.json",        "levels/zz.json",    "rooms",           "levels",
    "README.txt",    "drafts/levels/a.json", "levels/a.json.bak", "rooms/sub/c.json"};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

// Reads one byte of the input, 0 when it has run out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
    bool More() const { return at < size; }
};

void Make(const fs::path& root, const fs::path& outside, Bytes& bytes) {
    const fs::path path = root / kNames[bytes.Next() % kNameCount];
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // A new entry replaces what stood there (writing into a pipe made before would wait).
    fs::remove_all(path, error);
    switch (bytes.Next() % 8) {
        case 0:
        case 1: {  // a file of up to 255 bytes
            std::string text;
            for (int length = bytes.Next(); length > 0 && bytes.More(); --length)
                text += static_cast<char>(bytes.Next());
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
            break;
        }
        case 2:
            fs::create_symlink(outside, path, error);
            break;
        case 3:
            fs::create_directory_symlink("/", path, error);
            break;
        case 4:
            fs::create_symlink("/dev/zero", path, error);
            break;
        case 5:
            fs::create_symlink(path, path, error);  // a loop
            break;
        case 6:
            ::mkfifo(path.c_str(), 0600);
            break;
        case 7:
            fs::create_directories(path, error);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path base =
        fs::temp_directory_path() / ("clubdoor-hash-fuzz." + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(base, error);
    const fs::path root = base / "content";
    fs::create_directories(root, error);
    const fs::path outside = base / "outside.json";
    std::ofstream(outside) << "{\"outside\": 1}";

    Bytes bytes{data, size};
    for (int entries = 0; bytes.More() && entries < 32; ++entries) Make(root, outside, bytes);

    const std::uint64_t hash = app::HashContentFolder(root);
    if (app::HashContentFolder(root) != hash) __builtin_trap();
    // Neither a file the loader never reads nor the bytes behind a link out of the folder count.
    std::ofstream(root / "notes.txt") << "notes";
    std::ofstream(outside) << "{\"changed\": 2}";
    if (app::HashContentFolder(root) != hash) __builtin_trap();
    fs::remove_all(base, error);
    return 0;
}
