#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/render/material.h"

namespace platform {

/// How a back end blends what a shader draws.
enum class BlendMode { Opaque, Transparent };

/// A shader program as the engine knows it: its name (the game finds it by this name), the
/// defaults of its properties, and how it blends. The GPU program behind the name is the back
/// end's business.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    MaterialProperties defaults;
    BlendMode blend = BlendMode::Opaque;
    /// Draw order among materials: lower first (opaque 2000, transparent 3000, overlay 4000).
    int renderQueue = 2000;

private:
    std::string name_;
};

/// Finds shader programs by the names the game uses. The engine's built-in programs are
/// registered at construction: "Standard", "Unlit/Color", "Unlit/Texture", "UI/Default",
/// "Sprites/Default", "Particles/Unlit", "Hidden/FadeCameraShader" and
/// "Hidden/FadeCameraTextureShader". The registry owns its shaders; pointers stay valid for
/// its lifetime.
class ShaderRegistry {
public:
    ShaderRegistry();

    /// The shader of that name, or nullptr.
    const Shader* Find(std::string_view name) const;
    /// Adds a shader, or returns the existing one of that name to be changed.
    Shader& Register(std::string name);
    std::size_t Count() const { return shaders_.size(); }

private:
    std::deque<Shader> shaders_;
};

}  // namespace platform
