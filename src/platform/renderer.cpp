/*
 * Gives a renderer its private material on first request; after another `sharedMaterial` is
 * assigned, the next call copies that one instead.
 */
#include "platform/renderer.h"

namespace platform {

std::shared_ptr<Material> Renderer::GetMaterialPtr() {
    if (!HasOwnMaterial()) {
        ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                      : std::make_shared<Material>();
        sharedMaterial = ownMaterial_;
    }
    return ownMaterial_;
}

Material& Renderer::GetMaterial() {
    return *GetMaterialPtr();
}

}  // namespace platform
