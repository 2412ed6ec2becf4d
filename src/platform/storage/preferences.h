#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/file_operations.h"
#include "platform/storage/preferences_file.h"
#include "platform/storage/preferences_writer.h"

namespace platform {

/// Integer preferences by text key, persisted between launches.
class Preferences {
public:
    virtual ~Preferences() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    /// Makes the entry of `key` ahead of time, so that the first SetInt of it allocates
    /// nothing (a value first saved in play). Stores nothing until it is set.
    void ReserveKey(const std::string& key);
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    void DeleteKey(const std::string& key);
    const std::map<std::string, int>& Values() const { return values_; }

    /// Hands the values over to be saved if they changed since the last hand-over (the world
    /// calls this at the end of every frame).
    virtual void SaveIfChanged() = 0;
    /// Saves whatever is not saved yet, retrying a failed save, and waits until it is done (the
    /// world calls this on quit). False when the values could not be saved.
    virtual bool Flush() = 0;
    /// Waits until what was handed over has been written, so tests read the file
    /// deterministically.
    virtual void WaitForWriter() {}
    /// Whether some change has not reached the store yet.
    virtual bool HasUnsavedChanges() const = 0;
    /// Whether changes the store should have saved could not be saved (a store that keeps its
    /// values in memory on purpose, having said so at start, loses nothing it promised).
    virtual bool LostChanges() const { return false; }

protected:
    /// Counts changes: every change makes a new version of the values.
    std::uint64_t Version() const { return version_; }
    std::map<std::string, int> values_;

private:
    using Entry = std::map<std::string, int>::node_type;
    std::vector<Entry>::iterator ReservedEntry(const std::string& key);

    std::uint64_t version_ = 0;
    // The entries ReserveKey made, each waiting for its key's first SetInt.
    std::vector<Entry> reserved_;
};

/// Kept in memory only (tests, and runs that must not touch the disk).
class MemoryPreferences final : public Preferences {
public:
    void SaveIfChanged() override { saved_ = Version(); }
    bool Flush() override {
        saved_ = Version();
        return true;
    }
    bool HasUnsavedChanges() const override { return saved_ != Version(); }

private:
    std::uint64_t saved_ = 0;
};

/// A JSON object of integers in a file (see `PreferencesFile` for what is read, moved aside or
/// left alone). Saves run on a background writer with the newest values; a failed save stays
/// pending and is tried again at the next change and on quit. When the file cannot be used,
/// one warning says so and the values live in memory for the run.
class FilePreferences final : public Preferences {
public:
    /// `gameKeys`: the keys the game keeps, so a file that is not the game's is refused and
    /// left alone (see `PreferencesFile`); empty to take any JSON object.
    explicit FilePreferences(std::filesystem::path path,
                             std::shared_ptr<FileOperations> files = nullptr,
                             std::vector<std::string> gameKeys = {});
    ~FilePreferences() override;

    /// The file saved to (a symbolic link given at start resolves to its target).
    const std::filesystem::path& Path() const { return file_.Path(); }
    /// Whether changes go to the file at all.
    bool Persistent() const { return writable_; }

    /// The user's preference folder: $XDG_CONFIG_HOME/clubdoor, else ~/.config/clubdoor.
    static std::filesystem::path DefaultPath();

    void SaveIfChanged() override;
    bool Flush() override;
    void WaitForWriter() override { writer_.Wait(); }
    bool HasUnsavedChanges() const override;
    bool LostChanges() const override { return writable_ && HasUnsavedChanges(); }

private:
    void ReportFailures();

    PreferencesFile file_;
    bool writable_ = true;
    std::uint64_t handedOver_ = 0;
    std::uint64_t failuresSeen_ = 0;
    bool failing_ = false;
    std::uint64_t lostVersion_ = UINT64_MAX;
    // Last, so its thread has stopped before the file it writes is gone.
    PreferencesWriter writer_;
};

}  // namespace platform
