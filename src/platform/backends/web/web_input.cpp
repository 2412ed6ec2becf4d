/*
 * Registers browser touch and mouse callbacks and turns both into numbered finger touches for the
 * input service. The callbacks reduce an event to a phase, an identifier and a CSS position; the
 * bridge then maps the identifier to one of ten slots, scales the position and injects the touch.
 * Mouse events join the same path under a reserved identifier. A slot is held from the press to
 * the release, so a finger keeps its number throughout a drag.
 */
#include "platform/backends/web/web_input.h"

#include <emscripten/html5.h>

#include "platform/backends/web/web_canvas.h"
#include "platform/devices/input.h"

namespace platform::web {
namespace {

enum Phase { kBegan = 0, kMoved = 1, kEnded = 2 };

// `user` is the bridge given at registration. A cancelled touch counts as kEnded, so a finger the
// browser takes away still frees its slot.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* bridge = static_cast<WebInputBridge*>(user);
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? kBegan
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kMoved
                                                           : kEnded;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that did not change. Without this test, a second finger
        // landing would send another begin for the first, and one finger lifting would end them
        // all.
        if (!point.isChanged) continue;
        bridge->Touch(phase, point.identifier, static_cast<double>(point.targetX),
                      static_cast<double>(point.targetY));
    }
    // Handled: the browser makes no mouse events or scrolling of its own from it.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* bridge = static_cast<WebInputBridge*>(user);
    // Button 0 is the primary one. A move is not caused by a button, so the field is tested only
    // for presses and releases; other buttons are left to the browser.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? kBegan
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? kMoved
                                                           : kEnded;
    bridge->Mouse(phase, static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    return EM_TRUE;
}

// Registers the bridge's callbacks with `user`, or removes them when `user` is null.
void Listen(const char* canvas, void* user) {
    // Passing a null callback makes emscripten remove the handler registered for that event.
    const auto touch = user ? OnTouch : nullptr;
    const auto mouse = user ? OnMouse : nullptr;
    emscripten_set_touchstart_callback(canvas, user, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, user, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, user, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, user, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas, user, EM_TRUE, mouse);
    // A drag that leaves the canvas still ends: moves and the release are heard on the page.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, user, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, user, EM_TRUE, mouse);
}

}  // namespace

// The callbacks hold a raw pointer to this object, and the input and canvas are held by pointer
// too. Both must outlive the bridge, whose destructor still reads the canvas's selector to
// unregister.
WebInputBridge::WebInputBridge(Input& input, const WebCanvas& canvas)
    : input_(&input), canvas_(&canvas) {
    Listen(canvas.Selector().c_str(), this);
}

WebInputBridge::~WebInputBridge() {
    Listen(canvas_->Selector().c_str(), nullptr);
}

// Finds the slot for a browser identifier, claiming the lowest free one when `allocate` is set.
// Fingers 7 and 9 get slots 0 and 1; once 7 lifts, the next finger takes 0. used_ is needed
// because identifiers_ starts as zeros and 0 can be a real identifier. The result is -1 for an
// unknown finger or when all ten slots are taken.
int WebInputBridge::Slot(long identifier, bool allocate) {
    for (std::size_t i = 0; i < identifiers_.size(); ++i)
        if (used_[i] && identifiers_[i] == identifier) return static_cast<int>(i);
    if (!allocate) return -1;
    for (std::size_t i = 0; i < identifiers_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            identifiers_[i] = identifier;
            return static_cast<int>(i);
        }
    return -1;
}

void WebInputBridge::Touch(int phase, long identifier, double cssX, double cssY) {
    if (ignored_) return;
    // Only a begin may claim a slot, so moves and ends of a finger whose begin was never accepted
    // are dropped here.
    const int slot = Slot(identifier, phase == kBegan);
    if (slot < 0) return;
    platform::Touch touch;
    touch.fingerId = slot;
    touch.phase = phase == kBegan   ? TouchPhase::Began
                  : phase == kMoved ? TouchPhase::Moved
                                    : TouchPhase::Ended;
    // CSS pixels become drawing-buffer pixels before the vertical flip: at density 2, a touch at
    // (100, 50) is passed on as (200, 100) from the top-left.
    const double density = canvas_->PixelsPerCssPixel();
    touch.position = input_->FromTopLeft(
        {static_cast<float>(cssX * density), static_cast<float>(cssY * density)});
    input_->InjectTouch(touch);
    // Freed after the injection, so the end still carries the same fingerId as the begin.
    if (phase == kEnded) used_[static_cast<std::size_t>(slot)] = false;
}

void WebInputBridge::Mouse(int phase, double cssX, double cssY) {
    if (ignored_) return;
    // The mouse is the finger that no touch uses: identifier -1.
    if (phase == kBegan) mouseDown_ = true;
    // Drops hovering, and releases whose press did not start on the canvas, since both are heard
    // across the whole document.
    if (!mouseDown_) return;
    if (phase == kEnded) mouseDown_ = false;
    Touch(phase, -1, cssX, cssY);
}

}  // namespace platform::web
