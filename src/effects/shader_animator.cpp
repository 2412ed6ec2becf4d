/*
 * Moves transitions between an idle and a running list and writes the running values to the
 * renderers each frame. OnStart fills the idle list, StartTransition moves a record to the running
 * one, and OnUpdate moves it back once completed.
 */
#include "effects/shader_animator.h"

#include "platform/core/scene_object.h"
#include "platform/world.h"

namespace Varnock {

void ShaderAnimator::OnStart() {
    paramDisabled = shaderParams;
    if (!meshes.empty()) return;
    for (platform::Renderer* renderer :
         GetObject().GetComponentsInChildren<platform::Renderer>(false))
        meshes.emplace_back(*renderer);
}

void ShaderAnimator::OnUpdate() {
    if (paramsEnabled.empty()) {
        SetEnabled(false);
        return;
    }
    const float delta = GetWorld().GetTime().deltaTime;
    // Walks backwards so that erasing entry i leaves the indices still to visit unchanged.
    for (std::size_t i = paramsEnabled.size(); i-- > 0;) {
        const std::shared_ptr<ShaderParamFloat> record = paramsEnabled[i];
        record->Update(delta);
        for (std::size_t j = meshes.size(); j-- > 0;)
            if (platform::Renderer* renderer = meshes[j].Get())
                renderer->SetFloat(record->param, record->CurrentValue());
        // Checked after the write, so the final value reaches the renderers before the record goes
        // idle.
        if (record->IsCompleted()) {
            paramsEnabled.erase(paramsEnabled.begin() + static_cast<std::ptrdiff_t>(i));
            paramDisabled->push_back(record);
        }
    }
}

void ShaderAnimator::StartTransition(const std::string& paramName) {
    if (!paramDisabled) return;
    for (auto at = paramDisabled->begin(); at != paramDisabled->end(); ++at) {
        if (!*at || (*at)->param != paramName) continue;
        paramsEnabled.push_back(*at);
        paramDisabled->erase(at);
        SetEnabled(true);
        return;
    }
}

}  // namespace Varnock
