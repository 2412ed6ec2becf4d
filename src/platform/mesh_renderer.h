#pragma once

#include <memory>

#include "platform/mesh.h"
#include "platform/renderer.h"

namespace platform {

/// Draws a mesh at its object's transform with its material.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;

    const MeshRenderer* AsMeshRenderer() const override { return this; }
};

}  // namespace platform
