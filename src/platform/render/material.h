#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/tween_service.h"
#include "platform/render/texture.h"

namespace platform {

class Component;
class Shader;

/// The number of a property name ("_DiscoLevel"): the same for the same name for the whole
/// program, so that code which reads a property every frame compares numbers, not names. The
/// first call for a name records it (and may allocate); later calls only look it up. Never 0.
int PropertyId(std::string_view name);

/// Named float, integer, colour and texture values. Names are the shaders' property names
/// ("_Color", "_opacity"); lookups compare names, or the names' PropertyId, and a block holds a
/// handful of entries.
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

    const float* FindFloat(int id) const;
    const glm::vec4* FindColor(int id) const;
    const std::shared_ptr<const Texture>* FindTexture(int id) const;

    template <class T>
    struct Entry {
        std::string name;
        int id = 0;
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
    /// The same by PropertyId, for code that reads a value every frame.
    float GetFloat(int propertyId) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetColor(int propertyId) const;
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    /// The texture without taking a share of it (null when none).
    const Texture* FindTexture(int propertyId) const;
    /// Whether this material or its shader has a property of that name (any kind).
    bool HasProperty(std::string_view property) const;

    /// The main colour, "_Color".
    glm::vec4 MainColor() const;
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

/// The values one renderer draws with over the material it shares with others, without a copy
/// of that material: float properties ("_DiscoLevel") that take the place of the material's.
/// Kept by PropertyId in place, so setting them never allocates; holds up to kMaxFloats.
class InstanceValues {
public:
    static constexpr std::size_t kMaxFloats = 4;

    /// Sets the float of `propertyId`; false, storing nothing, when kMaxFloats other
    /// properties are already set.
    bool SetFloat(int propertyId, float value);
    /// This instance's value of `propertyId`, or null when it uses the material's.
    const float* FindFloat(int propertyId) const;
    /// Back to the material's values.
    void Clear() { count_ = 0; }
    bool Empty() const { return count_ == 0; }

private:
    std::array<int, kMaxFloats> ids_{};
    std::array<float, kMaxFloats> values_{};
    std::size_t count_ = 0;
};

/// Tweens the float `property` of `material` from its value when the tween starts to `to`,
/// owned by `owner` (default easing; chain SetEase and OnComplete on the result). When the
/// material is held by a std::shared_ptr (a renderer's or an image's), the tween holds it only
/// weakly and ends its writes once the material is gone; a material held otherwise must outlive
/// the tween.
Tween TweenMaterialFloat(Component& owner, Material& material, std::string property, float to,
                         float duration);

}  // namespace platform
