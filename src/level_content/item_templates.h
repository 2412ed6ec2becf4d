#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level_content/content_files.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/object_template.h"
#include "shared/shared_variable.h"

/// Indicator colours: above cool items and above the others.
inline constexpr glm::vec3 kCoolIndicatorColor{0.25f, 0.9f, 0.35f};
inline constexpr glm::vec3 kLameIndicatorColor{0.95f, 0.3f, 0.25f};

/// The template of one item kind:
///   <Kind>        root, tagged "Character" or "Prop", with the Item
///     Collider    box collider around the body and a rigid body (no gravity: items stand)
///     Body        the main object, with the animator (when the kind has one) and the look:
///                 a posed person (BodyPose and its joints) or one prop mesh, all renderers on
///                 the kind's one material with their colours per renderer
///     Indicator   a small marker above the body, coloured by the item's coolness
/// `coolness` is the kind's shared value; it must outlive every instance (an asset).
platform::TemplateRef MakeItemTemplate(const ItemDefinition& definition,
                                       std::shared_ptr<const platform::AnimatorController> animator,
                                       ConstInt& coolness);
