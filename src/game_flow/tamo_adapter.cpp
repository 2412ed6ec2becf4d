#include "game_flow/tamo_adapter.h"

#include <cstdio>
#include <cstdlib>

#include "platform/world.h"

namespace Varnock {

platform::RequiredReferences TamoAdapter::Required() const {
    using platform::Require;
    return {Require("CurrentLevel", CurrentLevel)};
}

std::string TamoAdapter::FormatProgressionName(int level) {
    // The sign goes before the padded digits ("-005"), and the magnitude is taken in 64 bits
    // so that the lowest int has one too.
    const long long magnitude = std::llabs(static_cast<long long>(level));
    char digits[24];
    std::snprintf(digits, sizeof digits, "%s%03lld", level < 0 ? "-" : "", magnitude);
    std::string name(prefix);
    name += digits;
    return name;
}

std::string TamoAdapter::GetLevelProgressionString() const {
    return FormatProgressionName(CurrentLevel->Value());
}

platform::AnalyticsService* TamoAdapter::TamoInstance() const {
    return GetWorld().Analytics();
}

void TamoAdapter::Report(platform::ProgressionStatus status) {
    platform::AnalyticsService* analytics = TamoInstance();
    if (!analytics) return;
    analytics->SendProgressionEvent(status, GetLevelProgressionString(), 0);
}

}  // namespace Varnock
