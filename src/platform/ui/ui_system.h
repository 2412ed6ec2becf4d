#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/safe_area.h"

namespace platform {

class Graphic;
class Scene;
class World;

/// User-interface model: finds the canvases and their graphics in drawing order, sends the
/// pointer to the buttons under it, and runs the immediate-mode GUI.
///
/// Pointer rules: the pointer is mouse button 0 (which touches also drive). A press
/// goes to the top-most graphic under it that takes the pointer, and from there to the nearest
/// Button on it or its ancestors (a graphic without one swallows the press). The button keeps
/// the press until the release; a cancelled touch releases without a click.
class UiSystem {
public:
    UiSystem();
    /// Sends the frame's pointer input to the buttons under it (the world calls it after the
    /// input poll).
    void DispatchPointer(World& world);

    /// The button a press at this screen pixel would reach, or nullptr.
    Button* HitTest(World& world, glm::vec2 screenPixel);
    /// The top-most graphic that takes the pointer at this screen pixel, or nullptr.
    Graphic* Raycast(World& world, glm::vec2 screenPixel);

    /// The active and enabled graphics of the active canvases of `mode`, in drawing order
    /// (canvases by sorting order, then depth-first in child order). The storage is reused by
    /// the next call.
    std::span<Graphic* const> CollectGraphics(Scene& scene, CanvasRenderMode mode);

    ImmediateGui& Gui() { return gui_; }

    /// The screen's safe area (the back end sets it from the device; zero by default): the
    /// elements marked `fitsSafeArea` keep inside it. Negative insets count as zero.
    void SetSafeArea(const SafeAreaInsets& insets);
    const SafeAreaInsets& SafeArea() const { return safeArea_; }

    /// Called by canvases when they are enabled and disabled: the UI looks only at those, never
    /// through the scene.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    /// Runs every GuiBehaviour's OnGui of this world; the back end draws the result.
    std::span<const GuiCommand> RunImmediateGui(World& world);

private:
    void CollectCanvases(Scene& scene);
    void CollectAll(Scene& scene);
    // Appends the graphics of the collected canvases drawn in `mode`, in drawing order.
    void AppendGraphicsOf(CanvasRenderMode mode);

    Ref<Button> pressed_;
    std::vector<Canvas*> enabledCanvases_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    ImmediateGui gui_;
    SafeAreaInsets safeArea_;
};

}  // namespace platform
