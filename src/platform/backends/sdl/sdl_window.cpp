/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps the calls made on it later. Create
 * settles the video driver, starts SDL video, sets the GL attributes, fits the size to the display
 * and only then makes the window and its context, an order SDL depends on. The SdlWindow object is
 * built before its window and context, so that a failure at either step is cleaned up by the
 * destructor.
 */
#include "platform/backends/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/backends/sdl/gl_driver_pin.h"

namespace platform::sdl {
namespace {

// Whether the process has a display to show a window on (X11 or Wayland).
bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Room left for the frame and title bar that the window manager adds around the window.
constexpr int kFrameAllowance = 64;

// The window's size and place on the first display's usable area (without panels and docks),
// centred there; `options` as asked when the display cannot say.
void FitToDisplay(const WindowOptions& options, int& width, int& height, int& x, int& y) {
    // The size asked for is written first, so each early return below leaves usable values, with
    // SDL left to centre the window.
    width = options.width;
    height = options.height;
    x = y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Rect usable{};
    if (options.fit == WindowFit::Exact || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int roomWidth = usable.w - kFrameAllowance;
    const int roomHeight = usable.h - kFrameAllowance;
    if (roomWidth < 16 || roomHeight < 16) return;
    // The smaller ratio keeps the shape and fits both ways. For 540 x 960 on a usable area of 1366
    // x 784 the room is 1302 x 720, the scale 0.75 and the window 405 x 720. Had the scale been
    // 1.5, FillDisplay would grow the window to 810 x 1440 and ShrinkToDisplay would leave it
    // alone.
    const double scale = std::min(static_cast<double>(roomWidth) / options.width,
                                  static_cast<double>(roomHeight) / options.height);
    if (options.fit == WindowFit::FillDisplay || scale < 1.0) {
        width = std::max(16, static_cast<int>(options.width * scale));
        height = std::max(16, static_cast<int>(options.height * scale));
    }
    // Centred in the whole usable area, not in the reduced room, so the allowance is shared
    // between opposite sides: 784 high with a 720 high window leaves 32 above and below.
    x = usable.x + (usable.w - width) / 2;
    y = usable.y + (usable.h - height) / 2;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // The hint must be set before SDL video starts, since that is when the driver is picked. A
    // driver named in SDL_VIDEODRIVER takes precedence over both this choice and the error below.
    if (options.offscreenWithoutDisplay && !HasDisplay() && !(chosen && *chosen))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!options.offscreenWithoutDisplay && !HasDisplay() && !(chosen && *chosen)) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these when it creates the window and the context, so setting them later would have
    // no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    int width = 0, height = 0, x = 0, y = 0;
    FitToDisplay(options, width, height, x, y);
    // From here the object answers for the video start above: each return of nullptr destroys it,
    // which stops SDL video once.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window->window_) {
        error = std::string("no window (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        return nullptr;  // the destructor stops SDL video again
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The version check and glGetString below ask the current context, so it must be current by
    // now.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    KeepGlDriverForLeakCheck();
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    // Swaps wait for the display's refresh. The result is not checked, so a driver that refuses
    // does not make Create fail.
    SDL_GL_SetSwapInterval(1);
    // glGetString may return null, from which a std::string must not be built.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->rendererName_ = name ? name : "unknown";
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for. Either may be null when Create gave up
    // halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::SetIcon(int size, std::span<const std::uint8_t> rgba) {
    // Too few pixels would let SDL read past the end of the span; a size of 64 needs 16384 bytes.
    // The icon then stays as it was.
    if (size <= 0 || rgba.size() < static_cast<std::size_t>(size) * size * 4) return;
    // SDL only reads the pixels while the icon is set.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        // Saved before the switch, because afterwards SDL would report the full screen size.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Not every window manager (nor none at all) gives the window its size back.
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

bool SdlWindow::IsPlainWindow() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A minimised window fails the test too.
    return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                     SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace platform::sdl
