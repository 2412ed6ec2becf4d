#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class Input;
}

namespace platform::web {

class WebCanvas;

/// Feeds the page's pointer events on the canvas into the input service as touches, the
/// phone's path: each finger of a touch event is a touch of its own, and the mouse's primary
/// button drags as one more finger (so a desktop browser plays as a phone does). Page
/// coordinates are CSS pixels from the top-left; the input service gets drawing-buffer pixels
/// from the bottom-left.
class WebInputBridge {
public:
    WebInputBridge(Input& input, const WebCanvas& canvas);
    ~WebInputBridge();
    WebInputBridge(const WebInputBridge&) = delete;
    WebInputBridge& operator=(const WebInputBridge&) = delete;

    /// While ignored (a built-in player steers), the page's pointer events are dropped.
    void SetIgnored(bool ignored) { ignored_ = ignored; }

    // Called by the page's event callbacks.
    void Touch(int phase, long identifier, double cssX, double cssY);
    void Mouse(int phase, double cssX, double cssY);

private:
    int Slot(long identifier, bool allocate);

    Input* input_;
    const WebCanvas* canvas_;
    bool ignored_ = false;
    bool mouseDown_ = false;
    std::array<long, 10> identifiers_{};
    std::array<bool, 10> used_{};
};

}  // namespace platform::web
