#include "app/run_setup.h"

#include <memory>

#include "platform/analytics_service.h"
#include "platform/preferences.h"

namespace app {

platform::WorldOptions WorldOptionsFor(const Options& options, bool editorMode) {
    platform::WorldOptions world;
    world.seed = options.seed;
    world.editorMode = editorMode;
    world.preferences = std::make_unique<platform::FilePreferences>(
        options.prefsFile.empty() ? platform::FilePreferences::DefaultPath()
                                  : std::filesystem::path(options.prefsFile));
    return world;
}

GameSettings GameSettingsFor(const Options& options) {
    GameSettings settings;
    settings.forceLevel = options.forceLevel;
    settings.skipLevels = options.skipLevels;
    return settings;
}

void AttachAnalytics(platform::World& world, const Options& options) {
    if (options.analyticsFile.empty()) return;
    auto analytics = std::make_unique<platform::AnalyticsService>();
    analytics->AddBackend(
        std::make_unique<platform::JsonLinesAnalyticsBackend>(options.analyticsFile));
    world.SetAnalytics(std::move(analytics));
}

}  // namespace app
