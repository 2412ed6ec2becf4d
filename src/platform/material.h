#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/texture.h"
#include "platform/tween_service.h"

namespace platform {

class Component;
class Shader;

/// Named float, integer, colour and texture values. Names are the shaders' property names
/// ("_Color", "_opacity"); lookups compare names, and a block holds a handful of entries.
class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value);

    const float* FindFloat(std::string_view name) const;
    const int* FindInt(std::string_view name) const;
    const glm::vec4* FindColor(std::string_view name) const;
    const std::shared_ptr<const Texture>* FindTexture(std::string_view name) const;

    template <class T>
    struct Entry {
        std::string name;
        T value;
    };

private:
    std::vector<Entry<float>> floats_;
    std::vector<Entry<int>> ints_;
    std::vector<Entry<glm::vec4>> colors_;
    std::vector<Entry<std::shared_ptr<const Texture>>> textures_;
};

/// A shader program found by name plus the values of its properties. A property that was
/// never set reads as the shader's default, else 0 (white for colours, none for textures).
/// Copyable: a renderer's own material is a copy of the shared one.
class Material : public std::enable_shared_from_this<Material> {
public:
    Material() = default;
    explicit Material(const Shader* shader) : shader_(shader) {}
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;

    const Shader* GetShader() const { return shader_; }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    /// Whether this material or its shader has a property of that name (any kind).
    bool HasProperty(std::string_view property) const;

    /// The main colour, "_Color".
    glm::vec4 MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const glm::vec4& color) { SetColor("_Color", color); }
    /// The main texture, "_MainTex".
    std::shared_ptr<const Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

    /// Grows on every change, so a back end can cache uniforms.
    std::uint64_t Revision() const { return revision_; }

private:
    const Shader* shader_ = nullptr;
    MaterialProperties properties_;
    std::uint64_t revision_ = 1;
};

/// Tweens the float `property` of `material` from its value when the tween starts to `to`,
/// owned by `owner` (default easing; chain SetEase and OnComplete on the result). When the
/// material is held by a std::shared_ptr (a renderer's or an image's), the tween holds it only
/// weakly and ends its writes once the material is gone; a material held otherwise must outlive
/// the tween.
Tween TweenMaterialFloat(Component& owner, Material& material, std::string property, float to,
                         float duration);

}  // namespace platform
