#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform {

/// Integer preferences by text key, persisted between launches.
class Preferences {
public:
    virtual ~Preferences() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    void DeleteKey(const std::string& key);
    const std::map<std::string, int>& Values() const { return values_; }

    /// Writes the values if any changed since the last write (the world calls this at the end
    /// of every frame and on quit).
    void SaveIfChanged();
    bool HasUnsavedChanges() const { return dirty_; }

protected:
    virtual void Write() = 0;
    std::map<std::string, int> values_;

private:
    bool dirty_ = false;
};

/// Kept in memory only (tests, and runs that must not touch the disk).
class MemoryPreferences final : public Preferences {
protected:
    void Write() override {}
};

/// A JSON object of integers in a file, written atomically (temporary file, flush, rename) so a
/// crash never leaves a torn file. A file that cannot be read as such an object is moved aside
/// to "<name>.corrupt" with a warning and the store starts empty; entries that are not
/// integers count as absent.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(std::filesystem::path path);
    const std::filesystem::path& Path() const { return path_; }

    /// The user's preference folder: $XDG_CONFIG_HOME/clubdoor, else ~/.config/clubdoor.
    static std::filesystem::path DefaultPath();

protected:
    void Write() override;

private:
    void Load();
    std::filesystem::path path_;
};

}  // namespace platform
