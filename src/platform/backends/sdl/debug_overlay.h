#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace platform::sdl {

class SdlWindow;

/// A developer's overlay drawn with Dear ImGui over the game's picture, after the game's UI.
/// F1 opens and closes it; while it is open it takes the pointer and the keyboard, so the game
/// sees no clicks meant for it. Its content is the caller's ImGui calls.
class DebugOverlay {
public:
    /// nullptr with the reason in `error` where the overlay is not built in (no Dear ImGui).
    static std::unique_ptr<DebugOverlay> Create(SdlWindow& window, std::string& error);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    /// Every window event first: true when the overlay took it (F1, and while open pointer
    /// and key events), so the game must not see it.
    bool HandleEvent(const SDL_Event& event);
    /// After the frame is drawn, before it is shown: when open, runs `content` (ImGui calls)
    /// and draws the result over the screen of `width` x `height` pixels.
    void Draw(int width, int height, const std::function<void()>& content);

private:
    DebugOverlay() = default;
    bool open_ = false;
};

}  // namespace platform::sdl
