#pragma once

#include <functional>

namespace platform::sdl {

/// What a window run does when its X server goes away (killed, or the session ended). Xlib
/// allows no way back from a lost connection (its handler may not return: the process exits
/// after it), so while one of these lives, `finish` runs inside that handler and the process
/// then ends at once with the status it returns, skipping the exit handlers, which would talk
/// to the dead display. `finish` must not draw nor touch the window; it saves and closes the
/// run's files. The handler the process had comes back when this is destroyed. Without X11
/// (another video driver, a build without it) this does nothing.
class DisplayLossHandler {
public:
    explicit DisplayLossHandler(std::function<int()> finish);
    ~DisplayLossHandler();
    DisplayLossHandler(const DisplayLossHandler&) = delete;
    DisplayLossHandler& operator=(const DisplayLossHandler&) = delete;
};

}  // namespace platform::sdl
