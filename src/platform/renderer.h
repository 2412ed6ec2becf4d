#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/material.h"

namespace platform {

/// Base of everything that draws with a material. Several renderers may share one material
/// (designer data); the first call of GetMaterial gives this renderer its own copy, so changes
/// through it do not reach the others. Drawn while active and enabled.
class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;
    /// Among renderers with the same material queue: lower draws first.
    int sortingOrder = 0;

    /// This renderer's own material: a copy of `sharedMaterial` made on the first call (an
    /// empty material when there is none), which then also becomes `sharedMaterial`.
    Material& GetMaterial();
    std::shared_ptr<Material> GetMaterialPtr();
    /// Whether GetMaterial has already made this renderer's copy (and it is still in use).
    bool HasOwnMaterial() const { return ownMaterial_ && ownMaterial_ == sharedMaterial; }

private:
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace platform
