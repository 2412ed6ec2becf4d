#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/storage/preferences_file.h"

namespace platform {

/// Saves snapshots of the preferences on its own thread, so a slow disk never stalls a frame.
/// Only the newest snapshot matters: one handed over while an older one still waits replaces
/// it. The thread starts at the first hand-over; the destructor writes what waits and joins.
///
/// A build without threads (the browser page's, which is linked without them, where starting
/// one aborts the program) saves each snapshot as it is handed over instead.
class PreferencesWriter {
public:
    enum class Threading { Background, Inline };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr Threading kDefaultThreading = Threading::Inline;
#else
    static constexpr Threading kDefaultThreading = Threading::Background;
#endif

    /// Saves one snapshot; returns the reason on failure, empty on success.
    using SaveFunction = std::function<std::string(const PreferenceValues&)>;

    struct Status {
        /// The newest version that reached the file.
        std::uint64_t savedVersion = 0;
        /// Saves that failed so far, and the reason of the last one.
        std::uint64_t failures = 0;
        std::string lastFailure;
    };

    explicit PreferencesWriter(SaveFunction save, Threading threading = kDefaultThreading)
        : save_(std::move(save)), threading_(threading) {}
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    /// Hands a snapshot over; returns at once.
    void Submit(PreferenceValues values, std::uint64_t version);
    /// Blocks until nothing waits and nothing is being written.
    void Wait();
    Status Current() const;

private:
    struct Snapshot {
        PreferenceValues values;
        std::uint64_t version = 0;
    };
    void Run();
    // Writes one snapshot and notes how it went; called without the lock held.
    void Save(const Snapshot& snapshot);

    SaveFunction save_;
    Threading threading_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Snapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    Status status_;
    std::thread thread_;
};

}  // namespace platform
