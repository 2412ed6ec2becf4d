#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace platform {

class RenderBackend;

/// A full-screen pass on the main camera's object: after the camera has rendered, the back end
/// calls OnRenderImage of each active and enabled pass, in component order, with the rendered
/// picture as `source`; the pass must draw `destination`, by
/// `renderer.Blit(source, destination)` (a plain copy) or
/// `renderer.Blit(source, destination, material)` (drawn through a material over the whole
/// screen, with "_MainTex" set to the source). The last pass's destination is the screen.
class PostPass : public Component {
public:
    PostPass() : Component(ComponentKind::PostPass) {}

    virtual void OnRenderImage(RenderBackend& renderer,
                               const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

}  // namespace platform
