#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Window;

namespace platform::sdl {

/// How the first size of a shown window meets the display.
enum class WindowFit {
    /// Exactly the size asked for (a size chosen on the command line).
    Exact,
    /// The size asked for, made smaller (same shape) where the display's usable area is
    /// smaller (a remembered size on a smaller screen).
    ShrinkToDisplay,
    /// The largest window of the shape asked for that fits the usable area (the first launch).
    FillDisplay,
};

struct WindowOptions {
    std::string title = "Club Door";
    int width = 540;
    int height = 960;
    WindowFit fit = WindowFit::Exact;
    /// A shown window to play in; false makes a hidden one only to render into.
    bool visible = true;
    bool resizable = true;
    /// When there is no display, render off screen (SDL's "offscreen" video driver) instead of
    /// failing. For screenshots and tests.
    bool offscreenWithoutDisplay = false;

    /// A window only to render into (screenshots, render tests, benchmarks): hidden, of a fixed
    /// size, and off screen where there is no display.
    static WindowOptions HiddenRenderTarget(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        options.resizable = false;
        options.offscreenWithoutDisplay = true;
        return options;
    }
};

/// An SDL window with a current OpenGL 3.3 core context. SDL's video part is started by the
/// first window and stopped with the last.
class SdlWindow {
public:
    /// nullptr with the reason in `error` when no window or no context can be made.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Size in pixels of what GL draws to, and size in window coordinates (mouse events).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    /// Shows what was drawn.
    void Swap();
    void MakeCurrent();
    /// The SDL window and its GL context, for tools that draw with them (the debug overlay).
    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }
    /// The GL renderer's name ("llvmpipe ...").
    const std::string& RendererName() const { return rendererName_; }
    /// The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int RefreshRate() const;
    /// The picture the window manager shows for the window: `size` x `size` RGBA pixels, rows
    /// from the top.
    void SetIcon(int size, std::span<const std::uint8_t> rgba);
    /// Between a window and the desktop's full screen (at the desktop's resolution).
    void ToggleFullscreen();
    /// Neither full screen nor maximised: a size the player chose by hand.
    bool IsPlainWindow() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string rendererName_;
    // The size before going full screen, given back on leaving it.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace platform::sdl
