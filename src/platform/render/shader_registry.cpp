#include "platform/render/shader_registry.h"

namespace platform {

ShaderRegistry::ShaderRegistry() {
    const glm::vec4 white(1.0f);
    // A tint and a picture, both neutral until set.
    auto tinted = [&](const char* name) -> Shader& {
        Shader& shader = Register(name);
        shader.defaults.SetColor("_Color", white);
        shader.defaults.SetTexture("_MainTex", nullptr);
        return shader;
    };
    tinted("Standard");
    Register("Unlit/Color").defaults.SetColor("_Color", white);
    tinted("Unlit/Texture");
    for (const char* name : {"UI/Default", "Sprites/Default", "Particles/Unlit"}) {
        Shader& shader = tinted(name);
        shader.blend = BlendMode::Transparent;
        shader.renderQueue = 3000;
    }
    {
        // The screen fader's plain pass: the rendered image mixed with "_Color" by "_opacity"
        // (1 shows the image, 0 only the colour).
        Shader& shader = Register("Hidden/FadeCameraShader");
        shader.defaults.SetTexture("_MainTex", nullptr);
        shader.defaults.SetColor("_Color", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        shader.defaults.SetFloat("_opacity", 1.0f);
        shader.renderQueue = 4000;
    }
    {
        // The masked pass: "_MaskTex" shapes where "_MaskColor" covers the image as
        // "_MaskValue" goes from 1 (image) to 0 (covered).
        Shader& shader = Register("Hidden/FadeCameraTextureShader");
        shader.defaults.SetTexture("_MainTex", nullptr);
        shader.defaults.SetTexture("_MaskTex", nullptr);
        shader.defaults.SetColor("_MaskColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        shader.defaults.SetFloat("_MaskValue", 1.0f);
        shader.renderQueue = 4000;
    }
}

const Shader* ShaderRegistry::Find(std::string_view name) const {
    for (const Shader& shader : shaders_)
        if (shader.Name() == name) return &shader;
    return nullptr;
}

Shader& ShaderRegistry::Register(std::string name) {
    for (Shader& shader : shaders_)
        if (shader.Name() == name) return shader;
    return shaders_.emplace_back(std::move(name));
}

}  // namespace platform
