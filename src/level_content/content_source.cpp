/*
 * Reads files in stages, each limiting what the next can meet: the name is checked, links are
 * resolved, the result is compared with the folder, and the type and size are taken from the open
 * descriptor before the read loop applies the cap again. A failure at any stage returns nothing
 * and puts its reason in fault for the caller to report. JsonEntries lists names without opening
 * the files, so ReadFile's checks still have to be applied to each.
 */
#include "level_content/content_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace content_source {
namespace {

// Longest file name and path the kernel takes; longer ones are refused before any call.
constexpr std::size_t kNameMax = 255;
// One less than Linux's PATH_MAX of 4096, which counts the ending NUL.
constexpr std::size_t kPathMax = 4095;

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string PathProblem(const std::filesystem::path& path) {
    const std::string& text = path.native();
    // The string can hold a NUL but a system call stops at it, so the file opened would have a
    // shorter name than the one checked.
    if (text.find('\0') != std::string::npos) return "its name holds a NUL";
    if (text.size() > kPathMax)
        return "its path is longer than " + std::to_string(kPathMax) + " bytes";
    for (const auto& part : path)
        if (part.native().size() > kNameMax)
            return "a part of its name is longer than " + std::to_string(kNameMax) + " bytes";
    return {};
}

// Compares whole parts, not characters, so /content2/a is not inside /content. Both paths must be
// canonical, or ".." and links would make the comparison meaningless.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // a trailing separator
        if (f == file.end() || *f != *d) return false;
    }
    // Something must remain after the folder's parts: the folder itself does not count as inside.
    return f != file.end();
}

// Closes the descriptor on every way out.
struct Descriptor {
    // Stays negative when open fails, and the destructor then has nothing to close.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string FileNameProblem(const std::string& name) {
    if (name.find('\0') != std::string::npos) return "it holds a NUL";
    if (name.size() > kNameMax) return "it is longer than " + std::to_string(kNameMax) + " bytes";
    return {};
}

std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                    const std::filesystem::path& folder, std::size_t maxBytes,
                                    std::string& fault) {
    if (const std::string problem = PathProblem(file); !problem.empty()) {
        fault = "expected a content file; " + problem;
        return std::nullopt;
    }
    std::error_code error;
    // canonical needs an existing file and gives an absolute path with links and ".." resolved.
    const std::filesystem::path resolved = std::filesystem::canonical(file, error);
    if (error) {
        fault = error == std::errc::no_such_file_or_directory
                    ? "expected a readable JSON file; it is missing or cannot be opened"
                    : "expected a readable JSON file; it cannot be opened: " + error.message();
        return std::nullopt;
    }
    // The parent comes from the unresolved name, so a link leading out of its own folder is still
    // refused.
    std::filesystem::path own = folder.empty() ? file.parent_path() : folder;
    if (own.empty()) own = ".";  // a bare file name is in the working folder
    const std::filesystem::path root = std::filesystem::canonical(own, error);
    if (error || !IsInside(resolved, root)) {
        fault = "expected a file inside the content folder; it leads to " + resolved.string();
        return std::nullopt;
    }

    // The resolved path holds no link; O_NOFOLLOW keeps it so if one is planted meanwhile.
    Descriptor in{
        ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW)};
    if (in.fd < 0) {
        fault = std::string("expected a readable JSON file; it cannot be opened: ") +
                std::strerror(errno);
        return std::nullopt;
    }
    // Asks about the open descriptor, not the name, so type and size belong to the file being read
    // even if the name is replaced meanwhile.
    struct stat status {};
    if (::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        fault = "expected a regular file; it is " + KindOf(status.st_mode);
        return std::nullopt;
    }
    const auto tooBig = [&] {
        fault = "expected a file of at most " + std::to_string(maxBytes) + " bytes; it is bigger";
    };
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        tooBig();
        return std::nullopt;
    }
    // Read to the cap and one byte more: a file that grows after fstat is still caught.
    std::string text(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), maxBytes) + 1,
                     '\0');
    // Bytes filled so far; text.size() is the room available. A 100-byte file gets 101 bytes, so
    // the read that finds the end needs no resize.
    std::size_t size = 0;
    for (;;) {
        // A full buffer means the file is longer than fstat said. With a cap of 1000 and a
        // reported size of 100, the buffer grows 101, 203, 407, 815, 1001; filling the last one
        // proves the file is over the cap.
        if (size == text.size()) {
            if (size > maxBytes) {
                tooBig();
                return std::nullopt;
            }
            text.resize(std::min(maxBytes + 1, size * 2 + 1));
        }
        const ssize_t got = ::read(in.fd, text.data() + size, text.size() - size);
        // A signal interrupted the call before any byte arrived, so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            fault = std::string("expected a readable JSON file; reading failed: ") +
                    std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > maxBytes) {
        tooBig();
        return std::nullopt;
    }
    // Drops the unused zero bytes, which the JSON parser would otherwise see as content.
    text.resize(size);
    return text;
}

// Files found before a fault are still returned, so callers have to look at fault and not just at
// an empty list.
std::vector<std::filesystem::path> JsonEntries(const std::filesystem::path& folder,
                                               std::size_t maxEntries, std::string& fault) {
    std::vector<std::filesystem::path> files;
    if (const std::string problem = PathProblem(folder); !problem.empty()) {
        fault = "expected a readable folder; " + problem;
        return files;
    }
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error) {
        fault = "expected a readable folder; " + error.message();
        return files;
    }
    // Uses increment with an error code, because a plain ++ would throw when the folder cannot be
    // read further.
    for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (error) break;
        const std::filesystem::path& path = entry->path();
        // The match is case-sensitive, and a file named just ".json" has no extension, so it is
        // passed over.
        if (path.extension() != ".json") continue;
        // Exactly maxEntries files are accepted; one more sets the fault. Which files are kept
        // then depends on the order the folder lists them.
        if (files.size() == maxEntries) {
            fault =
                "expected at most " + std::to_string(maxEntries) + " .json files; it holds more";
            break;
        }
        files.push_back(path);
    }
    // A failed increment turns the iterator into the end one, so the loop stops and the error is
    // picked up here.
    if (error) fault = "expected a readable folder; listing it failed: " + error.message();
    // Directory order is unspecified; sorting gives the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace content_source
