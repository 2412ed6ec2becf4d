#include "platform/storage/preferences.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace platform {

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    auto [entry, inserted] = values_.try_emplace(key, value);
    if (!inserted && entry->second == value) return;
    entry->second = value;
    ++version_;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) ++version_;
}

FilePreferences::FilePreferences(std::filesystem::path path, std::shared_ptr<FileOperations> files,
                                 std::vector<std::string> gameKeys)
    : file_(std::move(path), std::move(files), std::move(gameKeys)),
      writer_([this](const PreferenceValues& values) { return file_.Save(values); }) {
    PreferencesFile::LoadResult loaded = file_.Load();
    values_ = std::move(loaded.values);
    writable_ = loaded.writable;
    if (!loaded.warning.empty()) log::Warning(loaded.warning);
}

FilePreferences::~FilePreferences() {
    Flush();
}

std::filesystem::path FilePreferences::DefaultPath() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "clubdoor" / "preferences.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "clubdoor" / "preferences.json";
    return std::filesystem::path("clubdoor-preferences.json");
}

void FilePreferences::SaveIfChanged() {
    if (!writable_) return;
    ReportFailures();
    // A failed version is not handed over again every frame: the next change or the quit
    // tries again, with the values as they are then.
    if (Version() == handedOver_) return;
    handedOver_ = Version();
    writer_.Submit(values_, handedOver_);
}

bool FilePreferences::Flush() {
    if (!writable_) return false;
    SaveIfChanged();
    writer_.Wait();
    if (writer_.Current().savedVersion < Version()) {
        writer_.Submit(values_, Version());
        writer_.Wait();
    }
    const PreferencesWriter::Status status = writer_.Current();
    if (status.savedVersion < Version()) {
        // Said once, although the destructor flushes again after the world's quit did.
        if (lostVersion_ == Version()) return false;
        lostVersion_ = Version();
        log::Error("could not save preferences file " + Path().string() + " (" +
                   status.lastFailure + "); the last changes are lost");
        failuresSeen_ = status.failures;
        return false;
    }
    ReportFailures();
    return true;
}

bool FilePreferences::HasUnsavedChanges() const {
    return writer_.Current().savedVersion < Version();
}

void FilePreferences::ReportFailures() {
    const PreferencesWriter::Status status = writer_.Current();
    const bool behind = status.savedVersion < handedOver_;
    if (status.failures > failuresSeen_ && behind && !failing_) {
        // One line per spell of failures, not one per retry.
        log::Error("could not save preferences file " + Path().string() + " (" +
                   status.lastFailure + "); keeping the changes and trying again");
        failing_ = true;
    } else if (failing_ && !behind) {
        log::Info("saved preferences file " + Path().string() + " again");
        failing_ = false;
    }
    failuresSeen_ = status.failures;
}

}  // namespace platform
