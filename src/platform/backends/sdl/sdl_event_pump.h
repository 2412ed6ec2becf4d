#pragma once

#include <functional>
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace platform {
class Input;
}

namespace platform::sdl {

class DebugOverlay;
class SdlInputBridge;
class SdlWindow;

/// What the window's events ask of the program, apart from the pointer (which goes straight to
/// the input service). Each is called inside `SdlEventPump::Pump`, in the order of the events.
struct WindowEventHandlers {
    /// The window was closed.
    std::function<void()> quit;
    /// Its size changed (by hand, by the window manager or by going full screen).
    std::function<void()> resized;
    /// The screen was lost (focus lost, minimised, sent to the background: true) or came back.
    std::function<void(bool)> screenLost;
    /// Escape, or a controller's Start button: the pause menu's key.
    std::function<void()> pausePressed;
};

/// The window's event loop, once a frame: the debug overlay sees each event first (and keeps
/// what it takes while open), then pointer events go to the input service through the bridge
/// (unless they are to be ignored), F11 and Alt+Enter switch full screen, and the rest become
/// the handlers' calls. It also keeps the steering keys (Left/Right, A/D) and game
/// controllers (left stick and d-pad) as one steering axis.
class SdlEventPump {
public:
    /// Starts SDL's game controller part (a machine without one steers by keys).
    SdlEventPump(SdlWindow& window, SdlInputBridge& bridge, Input& input);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// The overlay that sees events first; nullptr for none.
    void SetOverlay(DebugOverlay* overlay) { overlay_ = overlay; }
    /// Drops the real pointer's events (a built-in player or a replay drives).
    void SetIgnorePointer(bool ignore) { ignorePointer_ = ignore; }

    /// Handles every event waiting.
    void Pump(const WindowEventHandlers& handlers);
    /// -1 (left) to 1 (right): the keys held, the d-pad and the stick beyond its dead zone.
    float SteeringAxis() const;

private:
    void Handle(const SDL_Event& event, const WindowEventHandlers& handlers);
    void HandleKey(const SDL_Event& event, const WindowEventHandlers& handlers);
    void HandleController(const SDL_Event& event, const WindowEventHandlers& handlers);

    SdlWindow& window_;
    SdlInputBridge& bridge_;
    Input& input_;
    DebugOverlay* overlay_ = nullptr;
    bool ignorePointer_ = false;
    bool controllersStarted_ = false;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    std::vector<_SDL_GameController*> controllers_;
};

}  // namespace platform::sdl
