#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_operations.h"

namespace platform {

using PreferenceValues = std::map<std::string, int>;

/// An entry of a preferences file that is not an integer of int range.
struct OddPreference {
    std::string key;
    /// The value as the file writes it ("7.0", "\"NaN\"", "true").
    std::string text;
    /// Whether it was read anyway: a whole number written as a float within int range (7.0).
    bool kept = false;
};

/// The values in a preferences file's bytes: a JSON object whose entries that are not integers
/// of int range count as absent, but for whole numbers written as floats (7.0 reads as 7);
/// nothing when the bytes are not a JSON object. `odd` receives the entries that are not plain
/// integers, kept or not.
std::optional<PreferenceValues> ParsePreferences(std::string_view bytes,
                                                 std::vector<OddPreference>* odd = nullptr);
/// The bytes of a preferences file holding `values`.
std::string FormatPreferences(const PreferenceValues& values);

/// The preferences file on disk, read and written synchronously through `FileOperations`.
///
/// Only a regular file is read (a symbolic link is followed to the file it names, so saves go
/// to that file). A damaged regular file is moved aside under a name no earlier copy holds
/// ("<name>.corrupt", "<name>.corrupt.1", ...). Anything else at the path, a file that cannot be
/// read, and a read-only file are left alone: the values are kept in memory for the run.
///
/// Given the game's keys, the file must also be the game's: an empty file is a fresh one, but a
/// file that holds none of the keys (another program's settings, a content file, text) is
/// refused, left as it is, and the values are kept in memory; only a damaged file that still
/// names a key is moved aside. A key of the game's whose value is not an integer is warned
/// about. Temporaries that dead processes left beside a usable file are removed.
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

    /// `gameKeys`: the keys the game keeps; empty to take any JSON object (and count an empty
    /// file as damaged).
    PreferencesFile(std::filesystem::path path, std::shared_ptr<FileOperations> files,
                    std::vector<std::string> gameKeys = {});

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
    bool IsGameKey(const std::string& key) const;

    std::filesystem::path path_;
    std::vector<std::string> gameKeys_;
    std::shared_ptr<FileOperations> files_;
    unsigned temporaryCounter_ = 0;
};

}  // namespace platform
