#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/shader_param_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

namespace Varnock {

/// Runs named float transitions on a set of renderers: a running transition advances by one
/// per second of game time and writes its value as every renderer's value of the property
/// (Renderer::SetFloat: its own value where it has one, else its own material) until it
/// reaches its final value. The animator switches its own per-frame update
/// off while nothing runs.
class ShaderAnimator : public platform::Component {
public:
    /// Every transition this animator knows (designer-set).
    std::vector<std::shared_ptr<ShaderParamFloat>> shaderParams;
    /// The renderers it drives; when still empty on the first frame, the renderers on this
    /// object and its active descendants.
    std::vector<platform::Ref<platform::Renderer>> meshes;

    void OnStart() override;
    void OnUpdate() override;

    /// Starts the first idle transition named `paramName` and wakes the animator; nothing when
    /// none is idle (also before the first frame, when the idle list does not exist yet).
    void StartTransition(const std::string& paramName);
    void AddRenderer(platform::Renderer& renderer) { meshes.emplace_back(renderer); }

    /// The running transitions, in start order.
    const std::vector<std::shared_ptr<ShaderParamFloat>>& Running() const { return paramsEnabled; }

private:
    std::vector<std::shared_ptr<ShaderParamFloat>> paramsEnabled;
    std::optional<std::vector<std::shared_ptr<ShaderParamFloat>>> paramDisabled;
};

}  // namespace Varnock
