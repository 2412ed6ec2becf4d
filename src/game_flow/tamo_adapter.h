#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/services/analytics_service.h"
#include "shared/shared_variable.h"

namespace Varnock {

/// Reports each level's start, completion and failure to the publisher's analytics service as
/// progression events named "Level " plus the level number padded to three digits.
class TamoAdapter : public platform::Component {
public:
    static constexpr std::string_view prefix = "Level ";

    /// Designer-set, required. User friendly level number (greater than 0, the one that keeps
    /// increasing): the count of levels played, not the index into the level cycle.
    SharedInt* CurrentLevel = nullptr;
    platform::RequiredReferences Required() const override;

    void Tamo_LevelStart() { Report(platform::ProgressionStatus::Start); }
    void Tamo_LevelComplete() { Report(platform::ProgressionStatus::Complete); }
    void Tamo_LevelFail() { Report(platform::ProgressionStatus::Fail); }

    /// `prefix` and the value with at least three digits, its sign in front: 7 gives
    /// "Level 007", 1234 "Level 1234", -5 "Level -005".
    static std::string FormatProgressionName(int level);

private:
    /// Sends the event with score 0; nothing without an analytics service.
    void Report(platform::ProgressionStatus status);
    std::string GetLevelProgressionString() const;
    platform::AnalyticsService* TamoInstance() const;
};

}  // namespace Varnock
