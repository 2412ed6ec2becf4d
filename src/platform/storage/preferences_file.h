#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_operations.h"

namespace platform {

using PreferenceValues = std::map<std::string, int>;

/// The values in a preferences file's bytes: a JSON object whose entries that are not integers
/// of int range count as absent; nothing when the bytes are not a JSON object.
std::optional<PreferenceValues> ParsePreferences(std::string_view bytes);
/// The bytes of a preferences file holding `values`.
std::string FormatPreferences(const PreferenceValues& values);

/// The preferences file on disk, read and written synchronously through `FileOperations`.
///
/// Only a regular file is read (a symbolic link is followed to the file it names, so saves go
/// to that file). A damaged regular file is moved aside under a name no earlier copy holds
/// ("<name>.corrupt", "<name>.corrupt.1", ...). Anything else at the path, a file that cannot be
/// read, and a read-only file are left alone: the values are kept in memory for the run.
class PreferencesFile {
public:
    /// A real preferences file holds a few dozen entries; anything larger is damage.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    /// How many damaged copies are kept side by side before the store stops moving them aside.
    static constexpr int kMaxCorruptCopies = 100;

    struct LoadResult {
        PreferenceValues values;
        /// Whether saves may go to the file (false: keep the values in memory).
        bool writable = true;
        /// The one warning for the player's log, empty when all went well.
        std::string warning;
    };

    PreferencesFile(std::filesystem::path path, std::shared_ptr<FileOperations> files);

    const std::filesystem::path& Path() const { return path_; }

    /// Reads the file (once, at start).
    LoadResult Load();
    /// Writes `values` atomically: a new temporary file beside the target, created exclusively,
    /// written, synced and renamed over the target. On failure the target keeps its old bytes
    /// and the reason comes back; on success the result is empty.
    std::string Save(const PreferenceValues& values);

private:
    std::string MoveAside(std::string& movedTo);
    std::string CreateTemporary(std::filesystem::path& temporary, int& descriptor);
    void SyncFolder();

    std::filesystem::path path_;
    std::shared_ptr<FileOperations> files_;
    unsigned temporaryCounter_ = 0;
};

}  // namespace platform
