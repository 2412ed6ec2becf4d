#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/texture.h"
#include "platform/ui/rect.h"

namespace platform {

/// A picture for the UI: a rectangle of a texture. Shared content, held by std::shared_ptr.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture2D> texture;
    /// The part of the texture, in texture pixels (origin bottom-left).
    Rect rect;
    /// 0..1 within the rectangle; (0.5, 0.5) is the centre.
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;

    /// The sprite's own size in pixels.
    glm::vec2 Size() const { return rect.Size(); }

    /// A sprite showing the whole texture.
    static std::shared_ptr<Sprite> Create(std::string name,
                                          std::shared_ptr<const Texture2D> texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        if (texture)
            sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
        sprite->texture = std::move(texture);
        return sprite;
    }
};

}  // namespace platform
