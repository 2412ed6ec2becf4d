#pragma once

#include "app/game_composition.h"
#include "app/options.h"
#include "platform/world.h"

// What every way of running the game (window, headless, screenshot) sets up the same way from
// the command line.
namespace app {

/// The world's seed, input path and preferences file (the user's folder unless --prefs).
platform::WorldOptions WorldOptionsFor(const Options& options, bool editorMode);

/// The level debugger's testing options.
GameSettings GameSettingsFor(const Options& options);

/// Attaches the analytics service writing to --analytics FILE, when one was given.
void AttachAnalytics(platform::World& world, const Options& options);

}  // namespace app
