/*
 * Collects the GUI elements issued during a pass and keeps the process-wide list of live
 * GuiBehaviours, which add and remove themselves on construction and destruction.
 */
#include "platform/ui/immediate_gui.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<GuiBehaviour*>& Registry() {
    // Built on first use, so it exists even for a behaviour constructed during static
    // initialisation.
    static std::vector<GuiBehaviour*> registry;
    return registry;
}

}  // namespace

void ImmediateGui::Begin(int screenWidth, int screenHeight) {
    commands_.clear();
    color = glm::vec4(1.0f);
    depth = 0;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

void ImmediateGui::Label(const Rect& rect, std::shared_ptr<const Texture> content,
                         const GuiStyle& style) {
    // Colour and depth are copied now; later changes affect only later elements.
    commands_.push_back({rect, color, depth, style.normalBackground, std::move(content)});
}

GuiBehaviour::GuiBehaviour() {
    Registry().push_back(this);
}

GuiBehaviour::~GuiBehaviour() {
    // Leave a hole rather than shift the list: a GUI pass may be walking it.
    auto& registry = Registry();
    std::replace(registry.begin(), registry.end(), this, static_cast<GuiBehaviour*>(nullptr));
    // With 20 entries, 14 holes stay (28 is not above 28) and a 15th has them removed.
    if (std::count(registry.begin(), registry.end(), nullptr) * 2 > std::ssize(registry) + 8)
        std::erase(registry, nullptr);
}

std::span<GuiBehaviour* const> GuiBehaviour::All() {
    return Registry();
}

}  // namespace platform
