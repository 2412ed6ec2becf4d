/*
 * Reads preferences from a JSON file and replaces that file whole on each save. Load checks what
 * stands at the path, reads the bytes, has ParsePreferences sort them into values and odd entries,
 * and decides whether the file is used, left alone or moved aside. It may change path_ to a link's
 * target, so it belongs before the first Save, which writes a temporary beside path_ and renames
 * it into place. Save, MoveAside and CreateTemporary return failures as text, and an empty string
 * means success.
 */
#include "platform/storage/preferences_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/output_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return std::strerror(error);
}

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Mode 0444 counts as read-only for any user; mode 0644 does for a user whom access refuses.
bool ReadOnly(const fs::path& path, const struct stat& status) {
    // The mode bits too: the super-user may write anything, but a file made read-only by hand
    // is a wish not to have it replaced.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::optional<PreferenceValues> ParsePreferences(std::string_view bytes,
                                                 std::vector<OddPreference>* odd) {
    // With exceptions turned off, malformed input, including no bytes at all, gives a discarded
    // document.
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    // A double holds both int limits exactly, so the range test on floats is not blurred by
    // rounding.
    constexpr auto kLeast = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto kMost = static_cast<double>(std::numeric_limits<int>::max());
    PreferenceValues values;
    for (const auto& [key, value] : document.items()) {
        // Anything but an integer that fits counts as absent, so the caller's default applies.
        std::optional<int> number;
        bool plain = true;
        // Tested before is_number_integer, which is true for unsigned numbers as well; reading a
        // huge one as int64 could wrap. 3000000000 is above 2147483647 and so counts as absent.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                number = static_cast<int>(value.get<std::uint64_t>());
        } else if (value.is_number_integer()) {
            const auto whole = value.get<std::int64_t>();
            if (whole >= std::numeric_limits<int>::min() &&
                whole <= std::numeric_limits<int>::max())
                number = static_cast<int>(whole);
        } else if (value.is_number_float()) {
            // A whole number another writer spelt as a float: the value is plain to read.
            plain = false;
            const double real = value.get<double>();
            // The range is checked before the cast, as casting a double that does not fit is
            // undefined. 3.0 gives 3, while 2.5 and 1e10 give nothing.
            if (std::isfinite(real) && std::trunc(real) == real && real >= kLeast && real <= kMost)
                number = static_cast<int>(real);
        }
        if (number) values[key] = *number;
        // Both kinds of oddity are listed: 3.0 with its value kept, and 2.5 or a string with none.
        if ((!number || !plain) && odd)
            odd->push_back({key,
                            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                            number.has_value()});
    }
    return values;
}

std::string FormatPreferences(const PreferenceValues& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Keys are the game's own, but a replace handler keeps a stray byte from throwing.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

PreferencesFile::PreferencesFile(fs::path path, std::shared_ptr<FileOperations> files,
                                 std::vector<std::string> gameKeys)
    : path_(std::move(path)), gameKeys_(std::move(gameKeys)), files_(std::move(files)) {
    if (!files_) files_ = std::make_shared<SystemFileOperations>();
}

bool PreferencesFile::IsGameKey(const std::string& key) const {
    return std::find(gameKeys_.begin(), gameKeys_.end(), key) != gameKeys_.end();
}

PreferencesFile::LoadResult PreferencesFile::Load() {
    LoadResult result;
    const std::string name = path_.string();
    // Common ending for a file that must not be touched: values already read are dropped and
    // saving is turned off.
    auto unusable = [&](const std::string& why) {
        result.values.clear();
        result.writable = false;
        result.warning = "preferences file " + name + " " + why +
                         "; it is left as it is and progress is kept in memory for this run";
        return result;
    };

    struct stat status {};
    // Lstat does not follow links, so a link is seen as one and resolved below.
    if (files_->Lstat(path_.c_str(), &status) != 0) {
        if (errno == ENOENT) return result;  // a first launch
        return unusable("cannot be read (" + Reason(errno) + ")");
    }
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        const fs::path target = fs::canonical(path_, error);
        if (error) return unusable("is a link to nothing usable (" + error.message() + ")");
        // Saving renames over path_, which would replace the link itself if the path were not
        // switched to its target. Messages keep the path as given, since name was copied earlier.
        path_ = target;
        if (files_->Lstat(path_.c_str(), &status) != 0)
            return unusable("cannot be read (" + Reason(errno) + ")");
    }
    if (!S_ISREG(status.st_mode)) return unusable("is " + Kind(status.st_mode));

    // Non-blocking and checked again once open, so a pipe or device swapped in meanwhile
    // neither hangs the start nor is read.
    const int descriptor =
        files_->Open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (descriptor < 0) return unusable("cannot be read (" + Reason(errno) + ")");
    std::string bytes;
    int readError = 0;
    // Refills status from the open file, so the later read-only check uses the mode of what was
    // really read.
    if (files_->Fstat(descriptor, &status) != 0) {
        readError = errno;
    } else if (!S_ISREG(status.st_mode)) {
        files_->Close(descriptor);
        return unusable("is " + Kind(status.st_mode));
    } else {
        char buffer[8192];
        // Reading stops once the size passes the limit, at most one buffer beyond it. That is
        // enough to tell an oversized file without loading all of it.
        while (bytes.size() <= kMaxBytes) {
            const ssize_t count = files_->Read(descriptor, buffer, sizeof buffer);
            if (count < 0) {
                readError = errno;
                break;
            }
            if (count == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
    }
    files_->Close(descriptor);
    // Uses the errno saved at the failing call, because Close may have changed it since.
    if (readError != 0) return unusable("cannot be read (" + Reason(readError) + ")");

    std::string damage;
    std::optional<PreferenceValues> values;
    std::vector<OddPreference> odd;
    // An oversized file is not parsed, so values stays empty and the search through the raw bytes
    // below decides whose file it is.
    if (bytes.size() > kMaxBytes)
        damage = "is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
    else if (!(values = ParsePreferences(bytes, &odd)))
        damage = "is not a JSON object of integers";

    if (!gameKeys_.empty()) {
        // Only the game's own file is read, replaced or moved aside.
        if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
            RemoveStaleTemporaries(path_);
            return result;  // empty: a fresh file
        }
        // An object with no entries is accepted, as it holds nothing foreign. Otherwise one known
        // key is enough, whatever else stands beside it.
        bool ours = values && values->empty() && odd.empty();
        for (const auto& [key, value] : values ? *values : PreferenceValues{})
            ours = ours || IsGameKey(key);
        // Odd entries count too, so a file whose game keys all hold text is still recognised.
        for (const OddPreference& entry : odd) ours = ours || IsGameKey(entry.key);
        // A damaged file of ours still names a key.
        if (!values)
            for (const std::string& key : gameKeys_)
                ours = ours || bytes.find("\"" + key + "\"") != std::string::npos;
        if (!ours)
            return unusable("is not this game's preferences file (it holds none of its keys)");
        std::string notes;
        for (const OddPreference& entry : odd)
            if (IsGameKey(entry.key))
                notes += "; \"" + entry.key + "\" holds " + entry.text +
                         (entry.kept ? ", read as a whole number"
                                     : ", not a whole number: the default is used");
        // Each note starts with "; ", and dropping the first semicolon leaves the space that
        // follows the colon.
        if (!notes.empty()) result.warning = "preferences file " + name + ":" + notes.substr(1);
    }

    const bool readOnly = ReadOnly(path_, status);
    if (damage.empty()) {
        result.values = std::move(*values);
        // The values of a read-only file are still used; just the saving is off. This warning
        // replaces any notes on odd entries.
        if (readOnly) {
            result.writable = false;
            result.warning = "preferences file " + name +
                             " is read-only; progress this run is kept in memory and not saved";
        } else {
            RemoveStaleTemporaries(path_);
        }
        return result;
    }
    // Checked before MoveAside, so a damaged file that is read-only stays where it is.
    if (readOnly) return unusable(damage + " and read-only");
    std::string movedTo;
    // The damaged bytes must be out of the way before the run goes on, or the next Save would
    // replace them.
    if (const std::string failure = MoveAside(movedTo); !failure.empty())
        return unusable(damage + " and could not be moved aside (" + failure + ")");
    result.warning = "preferences file " + name + " " + damage + "; moved it to " + movedTo +
                     " and starting from defaults";
    return result;
}

std::string PreferencesFile::MoveAside(std::string& movedTo) {
    // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on. A taken name leads to the next one,
    // so earlier copies are kept; any other error ends the search.
    for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
        fs::path aside = path_;
        aside += copy == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(copy);
        if (files_->RenameNoReplace(path_.c_str(), aside.c_str()) == 0) {
            movedTo = aside.string();
            return {};
        }
        if (errno != EEXIST) return Reason(errno);
    }
    return std::to_string(kMaxCorruptCopies) + " damaged copies are kept already";
}

std::string PreferencesFile::CreateTemporary(fs::path& temporary, int& descriptor) {
    // A fresh name each time, beside the target so the rename stays on one file system, and
    // created exclusively: a name that exists, a planted link among them, is never opened.
    static const unsigned salt = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path_;
        temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(salt) + "." +
                     std::to_string(temporaryCounter_++);
        descriptor = files_->Open(temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor >= 0) return {};
        // Only a taken name is worth another attempt, and the counter has already moved on to give
        // a new one. Other errors would meet the next name as well.
        if (errno != EEXIST) return "cannot create " + temporary.string() + ": " + Reason(errno);
    }
    return "cannot find a free temporary name beside it";
}

// The order is write, fsync, close, rename. A failure at any of these steps leaves the previous
// file in place, and the temporary is removed.
std::string PreferencesFile::Save(const PreferenceValues& values) {
    const std::string text = FormatPreferences(values);
    if (path_.has_parent_path()) {
        std::error_code error;
        // A folder that exists already is not an error here.
        fs::create_directories(path_.parent_path(), error);
        if (error) return "cannot make its folder: " + error.message();
    }

    fs::path temporary;
    int descriptor = -1;
    if (std::string failure = CreateTemporary(temporary, descriptor); !failure.empty())
        return failure;
    // The error number is passed in, since Unlink may overwrite errno before the message is built.
    auto fail = [&](const std::string& step, int error) {
        files_->Unlink(temporary.c_str());
        return step + ": " + Reason(error);
    };

    std::size_t written = 0;
    // A write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the
    // remaining 40 from offset 60.
    while (written < text.size()) {
        const ssize_t count =
            files_->Write(descriptor, text.data() + written, text.size() - written);
        if (count <= 0) {
            // A count of zero sets no errno; treating it as a full disk ends the loop, which could
            // otherwise spin forever.
            const int error = count < 0 ? errno : ENOSPC;
            files_->Close(descriptor);
            return fail("write", error);
        }
        written += static_cast<std::size_t>(count);
    }
    // The contents have to reach the disk before the rename, or a crash could leave the final name
    // on an incomplete file.
    if (files_->Fsync(descriptor) != 0) {
        const int error = errno;
        files_->Close(descriptor);
        return fail("fsync", error);
    }
    // Close can be the first call to report a failed write, so its result counts too.
    if (files_->Close(descriptor) != 0) return fail("close", errno);
    if (files_->Rename(temporary.c_str(), path_.c_str()) != 0) return fail("rename", errno);
    SyncFolder();
    return {};
}

void PreferencesFile::SyncFolder() {
    // The rename is only durable once the folder is synced; the new bytes are in place either
    // way, so a failure here does not fail the save.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    const int descriptor = files_->Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor < 0) return;
    files_->Fsync(descriptor);
    files_->Close(descriptor);
}

}  // namespace platform
