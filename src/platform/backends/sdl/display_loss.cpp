/*
 * Hooks Xlib's fatal I/O error handler so that a lost display still runs the caller's finish
 * function before the process ends. The state is in globals because Xlib calls a plain function
 * with no user data, so only one handler object may live at a time.
 */
#include "platform/backends/sdl/display_loss.h"

#include <cstdio>
#include <utility>

#include <unistd.h>

#include "platform/core/log.h"

#if CLUBDOOR_HAS_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

#if CLUBDOOR_HAS_X11

namespace {

std::function<int()> finishRun;
XIOErrorHandler previousHandler = nullptr;
bool installed = false;

int OnDisplayLost(Display* /*display*/) {
    // Once only: anything the finish does that reaches Xlib again lands here again.
    static bool ending = false;
    // A second arrival means the finish itself touched the display, so it is abandoned with status
    // 1.
    if (ending) _exit(1);
    ending = true;
    platform::log::Warning("window: the display is gone; the run ends");
    const int status = finishRun ? finishRun() : 1;
    // _exit does not flush stdio buffers, so they are written out here.
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

DisplayLossHandler::DisplayLossHandler(std::function<int()> finish) {
    // Set before the handler goes in, so a loss right afterwards already finds it.
    finishRun = std::move(finish);
    previousHandler = XSetIOErrorHandler(&OnDisplayLost);
    installed = true;
}

DisplayLossHandler::~DisplayLossHandler() {
    if (!installed) return;
    XSetIOErrorHandler(previousHandler);
    finishRun = nullptr;
    installed = false;
}

#else

DisplayLossHandler::DisplayLossHandler(std::function<int()> /*finish*/) {}
DisplayLossHandler::~DisplayLossHandler() = default;

#endif

}  // namespace platform::sdl
