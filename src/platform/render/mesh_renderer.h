#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

/// Draws a mesh at its object's transform with its material.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;

    const MeshRenderer* AsMeshRenderer() const override { return this; }
};

}  // namespace platform
