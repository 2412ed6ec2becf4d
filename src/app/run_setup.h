#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/game_composition.h"
#include "app/options.h"
#include "app/run_driver.h"
#include "platform/world.h"

// What every way of running the game (window, headless, screenshot) sets up the same way from
// the command line.
namespace app {

/// The world's seed, input path and preferences file (the user's folder unless --prefs).
platform::WorldOptions WorldOptionsFor(const Options& options, bool editorMode);

/// The preference keys the game keeps (the progress, the tutorial, the sound and vibration
/// switches): a preferences file holding none of them is not the game's and is left alone.
std::vector<std::string> GamePreferenceKeys();

/// Makes the store of a run that names no --prefs file; by default the preferences file in the
/// user's folder. A platform whose preferences live elsewhere (the browser's storage) sets it
/// once at start-up.
using DefaultPreferencesMaker = std::unique_ptr<platform::Preferences> (*)();
void SetDefaultPreferencesMaker(DefaultPreferencesMaker maker);

/// The level debugger's testing options.
GameSettings GameSettingsFor(const Options& options);

/// When a headless run ends: after --levels (one level without --levels or --frames), after
/// --frames, and after an hour of play at the latest.
RunLimits HeadlessLimits(const Options& options);
/// When a window run ends: after --levels or --frames if given, else when it is closed; a
/// person at the screen may close the results.
RunLimits WindowLimits(const Options& options);

/// Whether the command line drives a window or page run: a built-in player, scheduled presses
/// or a limit. A run without any of them is played by hand and prints no level lines.
bool IsDriven(const Options& options);

/// Attaches the analytics service writing to --analytics FILE, when one was given.
void AttachAnalytics(platform::World& world, const Options& options);

/// The exit status of a run that played to its end: 128 + the signal that stopped it, else
/// kOutputNotWritten when `outputsWritten` is false, the analytics file or the preferences
/// could not be written, else 0.
int FinishedRunStatus(platform::World& world, bool outputsWritten);

/// Builds the game on `world` from the --content folder with the debugger's options and
/// attaches the analytics; on bad content writes the report to `errors` and returns nullptr.
std::unique_ptr<Game> StartGame(platform::World& world, const Options& options,
                                std::ostream& errors);

}  // namespace app
