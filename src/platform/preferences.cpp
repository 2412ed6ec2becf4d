/*
 * Holds integer settings in a map and carries them to and from a JSON file. The constructor loads
 * the file once; after that, lookups and edits touch just the map, and an edit that alters it sets
 * dirty_. SaveIfChanged turns that flag into one call of Write, however many edits came before it.
 * A successful Write replaces the whole file from the map, so entries that Load skipped disappear
 * from it.
 */
#include "platform/preferences.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform {

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    auto [entry, inserted] = values_.try_emplace(key, value);
    // A new key counts as a change even when its value equals the caller's default, because HasKey
    // now answers differently.
    if (!inserted && entry->second == value) return;
    entry->second = value;
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::SaveIfChanged() {
    if (!dirty_) return;
    // Cleared before the write, so a failed write is not repeated every frame; the next change
    // tries again.
    dirty_ = false;
    Write();
}

FilePreferences::FilePreferences(std::filesystem::path path) : path_(std::move(path)) {
    Load();
}

std::filesystem::path FilePreferences::DefaultPath() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "clubdoor" / "preferences.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "clubdoor" / "preferences.json";
    return std::filesystem::path("clubdoor-preferences.json");
}

void FilePreferences::Load() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;

    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || document.is_discarded() || !document.is_object()) {
        std::filesystem::path aside = path_;
        aside += ".corrupt";
        std::filesystem::rename(path_, aside, error);
        log::Warning("preferences file " + path_.string() +
                     " is not a JSON object of integers; moved it to " + aside.string() +
                     " and starting from defaults");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // Anything but an integer that fits counts as absent, so the caller's default applies.
        if (!value.is_number_integer()) continue;
        const auto number = value.get<std::int64_t>();
        // Compared in 64 bits before narrowing: 3000000000 is skipped here, where a bare cast
        // would wrap it to -1294967296.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            continue;
        // Stored directly, not through SetInt, so loading leaves dirty_ false and causes no write
        // by itself.
        values_[key] = static_cast<int>(number);
    }
}

void FilePreferences::Write() {
    std::error_code error;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    const std::string text = document.dump(2) + "\n";

    std::filesystem::path temporary = path_;
    // The temporary file sits beside the target, which keeps the rename within one folder, where
    // it replaces the old file in one step.
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file) {
        // Each call stands before the &&, so it runs even after an earlier failure and an opened
        // file is closed in every case. The fsync comes before the rename so that the new name
        // does not point at data still waiting to reach the disk.
        written = std::fflush(file) == 0 && written;
        written = ::fsync(fileno(file)) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    if (written) std::filesystem::rename(temporary, path_, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        log::Error("could not write preferences file " + path_.string());
    }
}

}  // namespace platform
