/*
 * Translates the parsed command line into what a run needs at its start and end. WorldOptionsFor
 * comes first, since a world is built from its result; StartGame then creates the game on that
 * world and attaches the analytics, and FinishedRunStatus turns the outcome into an exit status.
 * The one piece of shared state is the pointer to the default preferences maker, which must be set
 * before WorldOptionsFor is called to have any effect on that run.
 */
#include "app/run_setup.h"

#include <memory>
#include <ostream>

#include "app/stop_signals.h"
#include "game_flow/level_save_manager.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_system.h"
#include "ui/pause_manger_behaviour.h"

namespace app {
namespace {

// A run with no other limit ends after this many frames (an hour of play), so a stuck level
// never hangs a script.
constexpr long kFrameCap = 60L * 60L * 60L;

std::unique_ptr<platform::Preferences> UserFolderPreferences() {
    return std::make_unique<platform::FilePreferences>(platform::FilePreferences::DefaultPath(),
                                                       nullptr, GamePreferenceKeys());
}

DefaultPreferencesMaker defaultPreferencesMaker = &UserFolderPreferences;

}  // namespace

// The played key is derived from the progress key by adding a suffix, so the two must change
// together.
std::vector<std::string> GamePreferenceKeys() {
    using Varnock::LevelManager::LevelSaveManager;
    using Varnock::VUI::Shared::PauseMangerBehaviour;
    const std::string progress = LevelSaveManager::kDefaultSaveKey;
    return {progress, progress + LevelSaveManager::kPlayedSuffix,
            LevelSaveManager::kTutorialAvailableKey, PauseMangerBehaviour::kAudioKey,
            PauseMangerBehaviour::kVibrationKey};
}

// A null maker restores the user's folder, so the pointer can always be called.
void SetDefaultPreferencesMaker(DefaultPreferencesMaker maker) {
    defaultPreferencesMaker = maker ? maker : &UserFolderPreferences;
}

// A named preferences file bypasses the default maker altogether; both stores made here get the
// same list of game keys.
platform::WorldOptions WorldOptionsFor(const Options& options, bool editorMode) {
    platform::WorldOptions world;
    world.seed = options.seed;
    world.editorMode = editorMode;
    world.preferences = options.prefsFile.empty() ? defaultPreferencesMaker()
                                                  : std::make_unique<platform::FilePreferences>(
                                                        std::filesystem::path(options.prefsFile),
                                                        nullptr, GamePreferenceKeys());
    return world;
}

GameSettings GameSettingsFor(const Options& options) {
    GameSettings settings;
    settings.forceLevel = options.forceLevel;
    settings.skipLevels = options.skipLevels;
    settings.reducedMotion = options.reducedMotion.value_or(false);
    return settings;
}

// Without options this gives 1 level and 216000 frames. With --frames 500 alone the level limit
// becomes 0, meaning none, so the run is not cut short after its first level; with --levels 3
// alone the frame cap still applies.
RunLimits HeadlessLimits(const Options& options) {
    RunLimits limits;
    limits.levels = options.levels.value_or(options.frames ? 0 : 1);
    limits.frames = options.frames.value_or(kFrameCap);
    return limits;
}

// Unlike a headless run, `frames` stays empty when not given, so no cap closes a window someone is
// playing in.
RunLimits WindowLimits(const Options& options) {
    RunLimits limits;
    limits.levels = options.levels.value_or(0);
    limits.frames = options.frames;
    limits.resultsClosedByHand = true;
    return limits;
}

bool IsDriven(const Options& options) {
    return options.autoplay != Autoplay::None || !options.presses.empty() || options.levels ||
           options.frames;
}

void AttachAnalytics(platform::World& world, const Options& options) {
    if (options.analyticsFile.empty()) return;
    auto analytics = std::make_unique<platform::AnalyticsService>();
    analytics->AddBackend(
        std::make_unique<platform::JsonLinesAnalyticsBackend>(options.analyticsFile));
    world.SetAnalytics(std::move(analytics));
}

// A stop signal takes precedence over failed outputs, so a script sees that the run was
// interrupted. The analytics pointer is tested first because a run without --analytics may have
// none.
int FinishedRunStatus(platform::World& world, bool outputsWritten) {
    if (const int status = StopSignals::ExitStatus()) return status;
    const bool analyticsFailed = world.Analytics() && world.Analytics()->BackendFailed();
    if (!outputsWritten || analyticsFailed || world.Prefs().LostChanges()) return kOutputNotWritten;
    return 0;
}

// The analytics are attached only after the content has been accepted, so a run refused here
// attaches none.
std::unique_ptr<Game> StartGame(platform::World& world, const Options& options,
                                std::ostream& errors) {
    ContentReport report;
    auto game = Game::Create(world, ContentDir(options), GameSettingsFor(options), report);
    if (!game) {
        errors << report.Text();
        return nullptr;
    }
    AttachAnalytics(world, options);
    world.Ui().SetSafeArea(options.safeArea);
    return game;
}

}  // namespace app
