#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/output_file.h"

namespace platform {

/// Progression statuses, in the service's own numbering.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

std::string_view ProgressionStatusName(ProgressionStatus status);

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;
    int score = 0;
};

/// Where the service forwards its events.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void OnProgressionEvent(const ProgressionEvent& event) = 0;
    /// Whether events could not be delivered (a file that could not be written).
    virtual bool Failed() const { return false; }
};

/// Appends one JSON object per line to a file, for example
/// {"event":"progression","status":1,"statusName":"Start","name":"Level 001","score":0}.
/// The file is opened at the first event (see `OutputFile` for what may stand at the path) and
/// each line is written whole as it comes, so the file always ends on a whole line. A file that
/// cannot be opened or written gives one error in the log and `Failed` says so; the game goes
/// on without the lines.
class JsonLinesAnalyticsBackend : public AnalyticsBackend {
public:
    explicit JsonLinesAnalyticsBackend(std::filesystem::path path);
    void OnProgressionEvent(const ProgressionEvent& event) override;
    const std::filesystem::path& Path() const { return path_; }
    bool Failed() const override { return out_.Failed(); }

private:
    std::filesystem::path path_;
    OutputFile out_;
};

/// The publisher's analytics service: the world holds at most one (World::Analytics() is null
/// without it). It forwards each event to its back ends and keeps the events it was sent.
/// Nothing goes over the network.
class AnalyticsService {
public:
    void SendProgressionEvent(ProgressionStatus status, std::string_view name, int score);
    void AddBackend(std::unique_ptr<AnalyticsBackend> backend);
    /// Whether some back end could not deliver its events.
    bool BackendFailed() const;

    /// Every event sent so far, oldest first.
    const std::vector<ProgressionEvent>& SentEvents() const { return sent_; }

private:
    std::vector<std::unique_ptr<AnalyticsBackend>> backends_;
    std::vector<ProgressionEvent> sent_;
};

}  // namespace platform
