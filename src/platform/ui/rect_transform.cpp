/*
 * Resolves an element's anchors into a size and a placement in canvas space by recursing up the
 * Transform parents to a canvas, or to the bare screen when there is none. FrameOf applies one
 * element's own layout, and ParentFrame finds the frame it lies in. No result is cached, so each
 * query walks the ancestors again and sees the fields as they are now. The screen conversions move
 * the origin between the canvas centre and the bottom-left corner and apply the canvas's scale
 * factor.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/devices/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace platform {

namespace {

// The rectangle that children lay out in: its size, its pivot, and where its own space sits
// in canvas space. `canvas` is the canvas that maps canvas space to the screen.
struct Frame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    RectTransform::Placement place;
    const Canvas* canvas = nullptr;
};

Frame CanvasFrame(const Canvas* canvas, const World& world) {
    Frame frame;
    frame.canvas = canvas;
    if (canvas) {
        frame.size = canvas->Size();
    } else {
        const Input& input = const_cast<World&>(world).GetInput();
        frame.size = {static_cast<float>(input.ScreenWidth()),
                      static_cast<float>(input.ScreenHeight())};
    }
    return frame;
}

// Screen pixels per canvas unit. Without a canvas the frame is already measured in pixels, hence
// 1.
float ScaleOf(const Frame& frame) {
    return frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
}

// The canvas's frame less the screen's safe-area insets (pixels, so divided by the canvas's
// scale). Nothing changes while the insets are zero.
Frame SafeFrame(Frame frame, const World& world) {
    const SafeAreaInsets& insets = const_cast<World&>(world).Ui().SafeArea();
    if (insets.IsZero()) return frame;
    const float k = ScaleOf(frame);
    const glm::vec2 lowerLeft{insets.left / k, insets.bottom / k};
    const glm::vec2 upperRight{insets.right / k, insets.top / k};
    // At scale 2 a bottom inset of 60 pixels is 30 units: a height of 900 becomes 870 and the
    // centre rises by 15. Insets larger than the canvas give size zero, not a negative one.
    frame.size = glm::max(frame.size - lowerLeft - upperRight, glm::vec2(0.0f));
    // The frame's pivot is its centre, at the canvas's centre; it moves half the difference.
    frame.place.offset += (lowerLeft - upperRight) * 0.5f;
    return frame;
}

// Declared ahead because it and ParentFrame call each other. Each round moves to a strict
// ancestor, so the recursion ends.
Frame FrameOf(const RectTransform& rect);

Frame ParentFrame(const RectTransform& rect) {
    const World& world = rect.GetWorld();
    const auto canvasFrame = [&](const Canvas* canvas) {
        const Frame frame = CanvasFrame(canvas, world);
        return rect.fitsSafeArea ? SafeFrame(frame, world) : frame;
    };
    // Ancestors with neither component are passed over, and their local scale does not reach the
    // element.
    for (const Transform* at = rect.GetTransform().Parent(); at; at = at->Parent()) {
        const SceneObject& object = at->GetObject();
        if (const auto* parent = object.GetComponent<RectTransform>()) return FrameOf(*parent);
        if (const auto* canvas = object.GetComponent<Canvas>()) return canvasFrame(canvas);
    }
    return canvasFrame(nullptr);
}

// The anchor point measured from the parent's pivot. In a parent 200 wide with pivot 0.5, anchors
// 0 and 1 and an own pivot of 0.25 give -100 + 50 = -50.
glm::vec2 AnchorReference(const RectTransform& rect, const Frame& parent) {
    return -parent.pivot * parent.size +
           glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot) * parent.size;
}

Frame FrameOf(const RectTransform& rect) {
    // A canvas covers the screen whatever its rectangle says.
    if (const auto* canvas = rect.GetObject().GetComponent<Canvas>())
        return CanvasFrame(canvas, rect.GetWorld());
    const Frame parent = ParentFrame(rect);
    Frame frame;
    frame.canvas = parent.canvas;
    // With equal anchors sizeDelta is the size itself; with stretched ones it is a margin: anchors
    // 0 to 1 in a parent 200 wide and a sizeDelta of -20 give 180.
    frame.size = (rect.anchorMax - rect.anchorMin) * parent.size + rect.sizeDelta;
    frame.pivot = rect.pivot;
    const glm::vec2 local = AnchorReference(rect, parent) + rect.anchoredPosition;
    const glm::vec2 scale = glm::vec2(rect.GetTransform().LocalScale());
    // Only the parent's scale moves the pivot: parent offset 10, parent scale 2 and local 5 give
    // 20. The element's own scale acts about that pivot, so it affects just its corners and its
    // children.
    frame.place.offset = parent.place.offset + parent.place.scale * local;
    frame.place.scale = parent.place.scale * scale;
    return frame;
}

glm::vec2 CanvasSizeOf(const Frame& frame, const World& world) {
    return CanvasFrame(frame.canvas, world).size;
}

}  // namespace

glm::vec2 RectTransform::Size() const {
    return FrameOf(*this).size;
}

glm::vec3 RectTransform::LocalPosition() const {
    if (GetObject().GetComponent<Canvas>()) return {0.0f, 0.0f, localZ_};
    const glm::vec2 local = AnchorReference(*this, ParentFrame(*this)) + anchoredPosition;
    return {local.x, local.y, localZ_};
}

void RectTransform::SetLocalPosition(const glm::vec3& position) {
    localZ_ = position.z;
    if (GetObject().GetComponent<Canvas>()) return;
    // Subtracts what LocalPosition adds, so the position reads back unchanged. Changing the
    // anchors, the pivot or the parent's size afterwards can move the element.
    anchoredPosition = glm::vec2(position) - AnchorReference(*this, ParentFrame(*this));
}

RectTransform::Placement RectTransform::ToCanvas() const {
    return FrameOf(*this).place;
}

Rect RectTransform::ScreenRect() const {
    const Frame frame = FrameOf(*this);
    const glm::vec2 localMin = -frame.pivot * frame.size;
    const glm::vec2 localMax = localMin + frame.size;
    const glm::vec2 a = frame.place.offset + frame.place.scale * localMin;
    const glm::vec2 b = frame.place.offset + frame.place.scale * localMax;
    // Half the canvas's full size, not the element's: canvas space has its origin at the canvas
    // centre.
    const glm::vec2 half = CanvasSizeOf(frame, GetWorld()) * 0.5f;
    const float k = ScaleOf(frame);
    // A negative scale swaps the two corners, so they are sorted on each axis to keep the size
    // from turning negative.
    return Rect::MinMax((glm::min(a, b) + half) * k, (glm::max(a, b) + half) * k);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixel) const {
    return ScreenRect().Contains(screenPixel);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPixel, const Camera* /*camera*/,
                                            glm::vec2& local) const {
    const Frame frame = FrameOf(*this);
    // The division below needs both scales to be non-zero; on false, `local` is left untouched.
    if (frame.place.scale.x == 0.0f || frame.place.scale.y == 0.0f) return false;
    const glm::vec2 canvasPoint =
        screenPixel / ScaleOf(frame) - CanvasSizeOf(frame, GetWorld()) * 0.5f;
    // Undoes the ToCanvas mapping. The point may lie outside the rectangle, which is not tested
    // here.
    local = (canvasPoint - frame.place.offset) / frame.place.scale;
    return true;
}

Canvas* RectTransform::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

}  // namespace platform
