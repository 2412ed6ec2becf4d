/*
 * Hands preference snapshots to a save function, either on the caller's thread or through one
 * waiting slot emptied by a background thread. Submit fills the slot and Run takes from it. One
 * mutex guards the slot, the flags and the status, but is released during the save itself.
 */
#include "platform/storage/preferences_writer.h"

namespace platform {

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void PreferencesWriter::Submit(PreferenceValues values, std::uint64_t version) {
    if (threading_ == Threading::Inline) {
        Save(Snapshot{std::move(values), version});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = Snapshot{std::move(values), version};
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void PreferencesWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

PreferencesWriter::Status PreferencesWriter::Current() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void PreferencesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // What waits is written even when stopping, so nothing handed over is lost on quit.
        if (!waiting_) return;
        Snapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        // Raised in the same locked stretch that empties the slot; otherwise Wait could return
        // with this snapshot still unwritten.
        writing_ = true;
        lock.unlock();
        Save(snapshot);
        lock.lock();
        writing_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

void PreferencesWriter::Save(const Snapshot& snapshot) {
    const std::string failure = save_(snapshot.values);
    std::lock_guard lock(mutex_);
    if (failure.empty()) {
        // Never moves backwards: saving version 4 after 5 leaves 5.
        if (snapshot.version > status_.savedVersion) status_.savedVersion = snapshot.version;
    } else {
        ++status_.failures;
        status_.lastFailure = failure;
    }
}

}  // namespace platform
