#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace platform {
class Animator;
class Material;
class Renderer;
class SceneObject;
}  // namespace platform

class BodyPose;

/// How one procedural person looks. Cool people wear bright outfits, sunglasses and a styled
/// haircut and stand tall; lame people wear drab clothes and a plain haircut and hunch.
struct FigureStyle {
    /// Total height in world units (the body is built for 1.75 and scaled).
    float height = 1.75f;
    glm::vec3 outfit{0.8f, 0.2f, 0.6f};
    glm::vec3 trousers{0.1f, 0.1f, 0.15f};
    glm::vec3 skin{0.85f, 0.65f, 0.5f};
    glm::vec3 hair{0.15f, 0.1f, 0.08f};
    bool cool = true;
    /// A skirt and longer hair.
    bool feminine = false;
    /// What the person wears on the head: a gold crown (a VIP: its points read from far away)
    /// or a cap with its peak turned to the side.
    enum class Headwear { None, Crown, Cap };
    Headwear headwear = Headwear::None;
};

/// The parts of a built person.
struct FigureParts {
    BodyPose* pose = nullptr;
    std::vector<platform::Ref<platform::Renderer>> renderers;
};

/// Builds a person under `body` (scaled to the style's height): hips, spine, head, arms and legs
/// as posable joints, each drawing its parts with renderers on the joint itself, with a few
/// meshes shared by every person and with `material` shared by every part
/// (each renderer's `color` gives its part's colour), so people draw in a few instanced calls;
/// and a BodyPose on `body` that poses them from `animator` (may be empty). The person faces +z
/// of `body`.
FigureParts BuildFigure(platform::SceneObject& body, const FigureStyle& style,
                        const std::shared_ptr<platform::Material>& material,
                        platform::Ref<platform::Animator> animator);

/// A hair colour for a person: bright dyes for cool people, browns and greys for lame ones,
/// picked by `variant`.
glm::vec3 HairColor(bool cool, int variant);
