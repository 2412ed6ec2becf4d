#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/ui/rect.h"

namespace platform {

/// How an immediate-mode element is drawn: its background picture.
struct GuiStyle {
    std::shared_ptr<const Texture> normalBackground;
};

/// One element drawn through the immediate-mode GUI. Rectangles are screen pixels with the
/// origin at the bottom-left, like every screen coordinate of the engine.
struct GuiCommand {
    Rect rect;
    /// The tint in effect (GUI colour).
    glm::vec4 color{1.0f};
    /// Lower depths are drawn on top of higher ones.
    int depth = 0;
    std::shared_ptr<const Texture> background;
    std::shared_ptr<const Texture> content;
};

/// The immediate-mode GUI: once per frame, after the canvases, every active and enabled
/// GuiBehaviour gets OnGui and issues elements, drawn with the colour and depth set when each
/// is issued.
class ImmediateGui {
public:
    /// Tint of the elements issued from now on.
    glm::vec4 color{1.0f};
    /// Depth of the elements issued from now on.
    int depth = 0;

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    /// A label: the style's background stretched over `rect`, with `content` on top.
    void Label(const Rect& rect, std::shared_ptr<const Texture> content, const GuiStyle& style);

    std::span<const GuiCommand> Commands() const { return commands_; }
    /// Starts a GUI pass (the UI system calls it).
    void Begin(int screenWidth, int screenHeight);

private:
    std::vector<GuiCommand> commands_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

/// A component that draws through the immediate-mode GUI.
class GuiBehaviour : public Component {
public:
    GuiBehaviour();
    ~GuiBehaviour() override;

    /// Called once per frame while active and enabled.
    virtual void OnGui(ImmediateGui& gui) = 0;

    /// Every live GuiBehaviour (of every world), in creation order; entries may be null.
    static std::span<GuiBehaviour* const> All();
};

}  // namespace platform
