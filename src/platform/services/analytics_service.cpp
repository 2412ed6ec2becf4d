/*
 * Passes each progression event to the registered back ends in the order they were added, then
 * stores it in the list of sent events. The JSON back end opens its file at the first event and
 * turns each event into one line; after a failure it drops later events, and BackendFailed lets
 * the caller find out.
 */
#include "platform/services/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path path)
    : path_(std::move(path)) {}

void JsonLinesAnalyticsBackend::OnProgressionEvent(const ProgressionEvent& event) {
    // Ends later events early once the output has failed, which keeps the log to one error.
    if (out_.Failed()) return;
    if (!out_.IsOpen() && !out_.Open(path_, OutputFile::Kind::AppendLines)) {
        log::Error("Analytics: " + out_.Failure() + "; events are not written");
        return;
    }
    const nlohmann::json line = {
        {"event", "progression"},
        {"status", static_cast<int>(event.status)},
        {"statusName", std::string(ProgressionStatusName(event.status))},
        {"name", event.name},
        {"score", event.score},
    };
    // Invalid UTF-8 in a name is replaced rather than thrown about.
    if (!out_.Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n'))
        log::Error("Analytics: " + out_.Failure() + "; events are not written");
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, std::string_view name,
                                            int score) {
    ProgressionEvent event{status, std::string(name), score};
    for (const auto& backend : backends_) backend->OnProgressionEvent(event);
    // Moved only after the loop, because the back ends read the same event by reference.
    sent_.push_back(std::move(event));
}

void AnalyticsService::AddBackend(std::unique_ptr<AnalyticsBackend> backend) {
    // A null back end is dropped here, so the loops over backends_ can call through each pointer
    // unchecked.
    if (backend) backends_.push_back(std::move(backend));
}

bool AnalyticsService::BackendFailed() const {
    for (const auto& backend : backends_)
        if (backend->Failed()) return true;
    return false;
}

}  // namespace platform
