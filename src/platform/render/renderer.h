#pragma once

#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace platform {

class DrawRegistry;
class LineRenderer;
class MeshRenderer;

/// Base of everything that draws with a material. Several renderers may share one material
/// (designer data); the first call of GetMaterial gives this renderer its own copy, so changes
/// through it do not reach the others. Values that differ per renderer (a colour, the club
/// looks) are better set with `color` and SetInstanceFloat: they keep the shared material, so
/// that renderers of one mesh and material are drawn together in one instanced call. Drawn while
/// active and enabled: it is in the world's DrawRegistry from OnEnable to OnDisable.
class Renderer : public Component {
public:
    Renderer() : Component(ComponentKind::Renderer) { ++live_; }
    ~Renderer() override { --live_; }
    /// Renderers that exist now, enabled or not: the most the draw registry can hold.
    static std::size_t LiveCount() { return live_; }

    std::shared_ptr<Material> sharedMaterial;
    /// Among renderers with the same material queue: lower draws first.
    int sortingOrder = 0;
    /// Multiplies the material's main colour ("_Color") for this renderer alone.
    glm::vec4 color{1.0f};

    /// The float `property` for this renderer alone, in place of its material's value, without
    /// a copy of the material; never allocates. Holds up to InstanceValues::kMaxFloats
    /// properties: false, storing nothing, when full.
    bool SetInstanceFloat(std::string_view property, float value) {
        return instanceValues_.SetFloat(PropertyId(property), value);
    }
    bool SetInstanceFloat(int propertyId, float value) {
        return instanceValues_.SetFloat(propertyId, value);
    }
    /// Back to the material's values for every float set with SetInstanceFloat.
    void ClearInstanceFloats() { instanceValues_.Clear(); }
    /// Writes this renderer's value of the float `property` where it is drawn from: its own
    /// value when SetInstanceFloat gave it one, else its own material (GetMaterial). Writers
    /// that mean this renderer's value (the shader animations) go through here, so a property
    /// has one place per renderer and no writer is hidden behind another's.
    void SetFloat(std::string_view property, float value);
    /// The value this renderer draws `propertyId` with: its own, else its material's.
    float DrawnFloat(int propertyId) const;
    /// The main colour this renderer draws with: its material's times `color`.
    glm::vec4 DrawnColor() const;
    const InstanceValues& GetInstanceValues() const { return instanceValues_; }

    /// This renderer as the kind a back end draws, or null: asked for every renderer every
    /// frame, so a virtual call rather than a dynamic_cast.
    virtual const MeshRenderer* AsMeshRenderer() const { return nullptr; }
    virtual const LineRenderer* AsLineRenderer() const { return nullptr; }

    /// This renderer's own material: a copy of `sharedMaterial` made on the first call (an
    /// empty material when there is none), which then also becomes `sharedMaterial`.
    Material& GetMaterial();
    std::shared_ptr<Material> GetMaterialPtr();
    /// Whether GetMaterial has already made this renderer's copy (and it is still in use).
    bool HasOwnMaterial() const { return ownMaterial_ && ownMaterial_ == sharedMaterial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawRegistry;

    std::shared_ptr<Material> ownMaterial_;
    InstanceValues instanceValues_;
    // Where it sits in the draw registry, so that leaving it is one store.
    std::uint32_t drawSlot_ = 0;
    // Out of the registry's slots while enabled (DrawRegistry::Park).
    bool parked_ = false;
    // Components live on the main thread only.
    static inline std::size_t live_ = 0;
};

}  // namespace platform
