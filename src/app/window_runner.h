#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/options.h"

namespace app {

/// RunWindow's answer when no window or no OpenGL context can be made.
constexpr int kNoWindow = -1;

/// Plays the game in a resizable window on the real clock: the mouse (or a finger), the steering
/// keys or a game controller drag the door, Escape taps the pause button, F11 and Alt+Enter
/// switch full screen, closing the window quits and saves the preferences (with the window's
/// size when the player changed it). Returns the exit status,
/// or kNoWindow with the reason in `unavailable` when this machine cannot show the game (no
/// display, no OpenGL 3.3, or a build without the SDL back end). A renderer that cannot start
/// on a window that opened (a built-in shader that does not build, no font) is exit status 1.
int RunWindow(const Options& options, std::ostream& out, std::ostream& errors,
              std::string& unavailable);

/// Runs the frames of `--frames` (default 120) on the fixed clock, exactly as a headless run,
/// but through the OpenGL renderer off screen, and writes the last picture as a PNG to
/// `options.screenshotFile`. Exit status 0 done, 1 no renderer (no OpenGL 3.3, a shader that
/// does not build, no font) or no file, 3 bad content.
int RunScreenshot(const Options& options, std::ostream& out, std::ostream& errors);

/// Frames a screenshot run takes when --frames is not given.
constexpr long kScreenshotFrames = 120;

}  // namespace app
