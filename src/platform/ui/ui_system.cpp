#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace platform {

namespace {

// A camera canvas without a camera is drawn as an overlay.
CanvasRenderMode EffectiveMode(const Canvas& canvas) {
    if (canvas.renderMode == CanvasRenderMode::ScreenSpaceCamera && canvas.worldCamera.IsValid())
        return CanvasRenderMode::ScreenSpaceCamera;
    return CanvasRenderMode::ScreenSpaceOverlay;
}

bool CanvasBefore(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return PrecedesInHierarchy(a, b);
}

void AppendGraphics(const SceneObject& object, bool isCanvasRoot, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas draws its own tree in its own turn.
    if (!isCanvasRoot) {
        for (const auto& component : object.Components())
            if (component->Kind() == ComponentKind::Canvas && component->IsAlive()) {
                if (component->IsActiveAndEnabled()) return;
                break;
            }
    }
    // By kind, not by dynamic_cast: this runs for every element of every canvas, every frame.
    for (const auto& component : object.Components())
        if (component->Kind() == ComponentKind::Graphic && component->IsActiveAndEnabled())
            out.push_back(static_cast<Graphic*>(component.get()));
    const auto& children = object.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        AppendGraphics(children[i]->GetObject(), false, out);
}

}  // namespace

UiSystem::UiSystem() {
    // Room for the interface's canvases and graphics, so that the first touch of a run (its
    // hit test lists them) does not grow the lists in play.
    canvases_.reserve(32);
    graphics_.reserve(256);
}

void UiSystem::SetSafeArea(const SafeAreaInsets& insets) {
    safeArea_ = {std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
                 std::max(insets.bottom, 0.0f), std::max(insets.left, 0.0f)};
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(enabledCanvases_.begin(), enabledCanvases_.end(), &canvas) ==
        enabledCanvases_.end())
        enabledCanvases_.push_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(enabledCanvases_, &canvas);
}

void UiSystem::CollectCanvases(Scene& /*scene*/) {
    // The enabled canvases in the order a walk of the hierarchy would meet them (roots in
    // order, then depth-first in child order), then stably by sorting order.
    canvases_.clear();
    for (Canvas* canvas : enabledCanvases_)
        if (canvas->IsActiveAndEnabled()) canvases_.push_back(canvas);
    // An insertion sort in place: a handful of canvases, and std::stable_sort would take a
    // buffer from the heap every frame.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* moving = canvases_[i];
        std::size_t j = i;
        for (; j > 0 && CanvasBefore(*moving, *canvases_[j - 1]); --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = moving;
    }
}

void UiSystem::AppendGraphicsOf(CanvasRenderMode mode) {
    for (const Canvas* canvas : canvases_)
        if (EffectiveMode(*canvas) == mode) AppendGraphics(canvas->GetObject(), true, graphics_);
}

std::span<Graphic* const> UiSystem::CollectGraphics(Scene& scene, CanvasRenderMode mode) {
    CollectCanvases(scene);
    graphics_.clear();
    AppendGraphicsOf(mode);
    return graphics_;
}

void UiSystem::CollectAll(Scene& scene) {
    // Drawing order: camera canvases first (the overlays are drawn over them).
    CollectCanvases(scene);
    graphics_.clear();
    AppendGraphicsOf(CanvasRenderMode::ScreenSpaceCamera);
    AppendGraphicsOf(CanvasRenderMode::ScreenSpaceOverlay);
}

Graphic* UiSystem::Raycast(World& world, glm::vec2 screenPixel) {
    CollectAll(world.GetScene());
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->raycastTarget) continue;
        const RectTransform* rect = graphic->GetRectTransform();
        if (rect && rect->ContainsScreenPoint(screenPixel)) return graphic;
    }
    return nullptr;
}

Button* UiSystem::HitTest(World& world, glm::vec2 screenPixel) {
    Graphic* graphic = Raycast(world, screenPixel);
    if (!graphic) return nullptr;
    for (const Transform* at = &graphic->GetTransform(); at; at = at->Parent())
        if (Button* button = at->GetObject().GetComponent<Button>();
            button && button->IsActiveAndEnabled())
            return button;
    return nullptr;
}

void UiSystem::DispatchPointer(World& world) {
    const Input& input = world.GetInput();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    if (!down && !up) return;
    const glm::vec2 position = input.MousePosition();

    if (up) {
        Button* pressed = pressed_.Get();
        pressed_.Reset();
        if (pressed && pressed->IsActiveAndEnabled()) {
            const bool canceled =
                input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Canceled;
            if (canceled)
                pressed->PointerCanceled();
            else
                pressed->PointerUp(HitTest(world, position) == pressed);
        }
    }
    if (down) {
        Button* hit = HitTest(world, position);
        pressed_ = Ref<Button>(hit);
        if (hit) hit->PointerDown();
    }
}

std::span<const GuiCommand> UiSystem::RunImmediateGui(World& world) {
    const Input& input = world.GetInput();
    gui_.Begin(input.ScreenWidth(), input.ScreenHeight());
    // OnGui may create GUI components; they start drawing next frame.
    const std::size_t count = GuiBehaviour::All().size();
    for (std::size_t i = 0; i < count && i < GuiBehaviour::All().size(); ++i) {
        GuiBehaviour* behaviour = GuiBehaviour::All()[i];
        if (!behaviour || !behaviour->IsActiveAndEnabled() || &behaviour->GetWorld() != &world)
            continue;
        behaviour->OnGui(gui_);
    }
    return gui_.Commands();
}

}  // namespace platform
