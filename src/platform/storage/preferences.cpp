/*
 * Keeps integer preferences in memory and passes changed values to a background writer. SetInt and
 * DeleteKey raise a version number when they change something, and saving works by comparing
 * versions: the current one, the one last handed over and the one the writer reports as saved.
 * SaveIfChanged submits and returns at once, while Flush waits for the result and retries once.
 * ReportFailures turns the writer's status into log lines.
 */
#include "platform/storage/preferences.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

namespace platform {

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Setting the value already held makes no new version and so causes no save.
        if (found->second == value) return;
        found->second = value;
    } else if (const auto node = ReservedEntry(key); node != reserved_.end()) {
        node->mapped() = value;
        // The reserved node itself moves into the map, so nothing is allocated; the slot left
        // behind is empty and is erased next.
        values_.insert(std::move(*node));
        reserved_.erase(node);
    } else {
        values_.emplace(key, value);
    }
    ++version_;
}

void Preferences::ReserveKey(const std::string& key) {
    if (values_.contains(key) || ReservedEntry(key) != reserved_.end()) return;
    // A map node can only be made by a map, so a throwaway one makes it and gives it up.
    std::map<std::string, int> maker;
    maker.emplace(key, 0);
    reserved_.push_back(maker.extract(maker.begin()));
}

std::vector<Preferences::Entry>::iterator Preferences::ReservedEntry(const std::string& key) {
    return std::find_if(reserved_.begin(), reserved_.end(),
                        [&](const auto& node) { return node.key() == key; });
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) ++version_;
}

FilePreferences::FilePreferences(std::filesystem::path path, std::shared_ptr<FileOperations> files,
                                 std::vector<std::string> gameKeys)
    : file_(std::move(path), std::move(files), std::move(gameKeys)),
      writer_([this](const PreferenceValues& values) { return file_.Save(values); }) {
    PreferencesFile::LoadResult loaded = file_.Load();
    // Loaded values do not raise the version, so SaveIfChanged submits nothing until a key is
    // changed.
    values_ = std::move(loaded.values);
    writable_ = loaded.writable;
    if (!loaded.warning.empty()) log::Warning(loaded.warning);
}

FilePreferences::~FilePreferences() {
    Flush();
}

std::filesystem::path FilePreferences::DefaultPath() {
    // A variable that is set but empty counts as unset. With neither variable usable, the file
    // lands in the working directory.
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
    // If version 7 is current and the writer has saved only 5, version 7 is submitted again, even
    // though SaveIfChanged may have skipped it as handed over.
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
    // Compared with the version handed over, not the current one, since changes made after that
    // are not late yet.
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
