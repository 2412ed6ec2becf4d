#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in the current frame.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    /// Pixels, origin at the screen's bottom-left corner.
    glm::vec2 position{0.0f};
    /// Tells fingers apart while they stay down; the back end chooses the numbers.
    int fingerId = 0;
};

/// Sees every event injected into an Input, as it is injected (a run recorder).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnInjectTouch(const Touch& touch) = 0;
    virtual void OnInjectMouse(glm::vec2 position, bool held, int button) = 0;
};

/// The frame's pointer input, fixed before the frame's updates run.
///
/// Back ends, tests and built-in players inject events at any time; `BeginFrame` (the world's
/// input poll) turns the events received since the previous frame into this frame's state, so
/// every component of a frame sees the same input. Rules:
/// - a finger stays down across frames without new events (its phase is then Stationary), and
///   leaves the list the frame after its Ended or Canceled phase;
/// - a finger that begins and ends between two frames shows Began in one frame and Ended in
///   the next, so a quick tap is never lost (the same holds for a quick mouse click);
/// - the touches also drive mouse button 0 (held while any finger is down) and the mouse
///   position (the first touch's), as phones report it, so "the pointer went down" reads the
///   same on every device.
class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    /// Screen size in pixels; the window or device back end keeps it current.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    /// A point in window pixels with the origin at the top-left (as windowing systems report
    /// it), in the engine's bottom-left convention.
    glm::vec2 FromTopLeft(glm::vec2 topLeftPixels) const {
        return {topLeftPixels.x, static_cast<float>(screenHeight_) - topLeftPixels.y};
    }

    int TouchCount() const { return touchCount_; }
    /// The touch at `index` (0 is the first finger); asserts that index < TouchCount().
    const Touch& GetTouch(int index) const;

    /// Button 0 is the primary button. Went down this frame / is held / went up this frame.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Pixels, origin bottom-left.
    glm::vec2 MousePosition() const { return mousePosition_; }

    /// Queues a touch event for the next frame; `touch.phase` says what happened to the finger
    /// (Began, Moved, Ended or Canceled; Stationary is implied by silence).
    void InjectTouch(const Touch& touch);
    /// Queues the mouse state for the next frame: where it is and whether `button` is held.
    void InjectMouse(glm::vec2 position, bool held, int button = 0);

    /// Fixes the input of the frame that begins (called by the world, first in the frame).
    void BeginFrame();

    /// Shows every later injection to `observer` (nullptr: to nobody); the observer must
    /// outlive its watch.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

private:
    struct MouseEvent {
        glm::vec2 position;
        int button;
        bool held;
    };
    static constexpr std::size_t kQueueSize = 64;

    // The steps of BeginFrame, in order.
    void DropEndedTouches();
    void ApplyTouchEvents();
    void ApplyMouseEvents();
    void UpdateButtons();
    Touch* FindTouch(int finger);

    int screenWidth_ = 540;
    int screenHeight_ = 960;

    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::array<Touch, kQueueSize> touchQueue_{};
    std::size_t touchQueued_ = 0;

    glm::vec2 mousePosition_{0.0f};
    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mouseDown_{};
    std::array<bool, kMouseButtons> mouseUp_{};
    // The injected (device) mouse state, apart from what the first touch adds to button 0.
    std::array<bool, kMouseButtons> deviceHeld_{};
    glm::vec2 devicePosition_{0.0f};
    std::array<MouseEvent, kQueueSize> mouseQueue_{};
    std::size_t mouseQueued_ = 0;
    InputObserver* observer_ = nullptr;
};

}  // namespace platform
