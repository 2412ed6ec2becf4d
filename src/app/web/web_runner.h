#pragma once

#include <iosfwd>

#include "app/options.h"

namespace app {

/// Plays the game on the page's canvas: WebGL 2, touch and mouse, Web Audio, vibration, the
/// page's visibility as the background and foreground moves (a hidden page opens the pause
/// menu, as a phone does). Starts the browser's frame loop and returns at once; the page is
/// told when a --levels/--frames limit ends the run (`window.clubdoorExit`). A run with
/// --frames steps the fixed 60 Hz clock, so that its last frame is the desktop screenshot's.
/// Returns 0 when the loop started, kBadContent or 1 when the game or the renderer could not start.
int RunWebPage(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace app
