/*
 * Keeps a renderer in the draw registry while it is enabled and resolves the values it draws with.
 * Floats come from instanceValues_ first, then from sharedMaterial, which GetMaterialPtr replaces
 * with a private copy when the renderer has none yet.
 */
#include "platform/render/renderer.h"

#include "platform/render/draw_registry.h"
#include "platform/world.h"

namespace platform {

void Renderer::OnEnable() {
    GetWorld().Draws().Add(*this);
}

void Renderer::OnDisable() {
    GetWorld().Draws().Remove(*this);
}

std::shared_ptr<Material> Renderer::GetMaterialPtr() {
    if (!HasOwnMaterial()) {
        ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                      : std::make_shared<Material>();
        sharedMaterial = ownMaterial_;
    }
    return ownMaterial_;
}

void Renderer::SetFloat(std::string_view property, float value) {
    const int id = PropertyId(property);
    // An instance value hides the material's in DrawnFloat, so it must be updated in place; this
    // also avoids copying the material.
    if (instanceValues_.FindFloat(id)) {
        instanceValues_.SetFloat(id, value);
        return;
    }
    GetMaterial().SetFloat(property, value);
}

float Renderer::DrawnFloat(int propertyId) const {
    if (const float* own = instanceValues_.FindFloat(propertyId)) return *own;
    return sharedMaterial ? sharedMaterial->GetFloat(propertyId) : 0.0f;
}

glm::vec4 Renderer::DrawnColor() const {
    return (sharedMaterial ? sharedMaterial->MainColor() : glm::vec4(1.0f)) * color;
}

Material& Renderer::GetMaterial() {
    return *GetMaterialPtr();
}

}  // namespace platform
