#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/gl_program.h"

namespace platform {
class Material;
}

namespace platform::sdl {

class GpuResourceCache;
struct GlRenderTarget;

/// The full-screen passes between pictures: a plain copy, "Hidden/FadeCameraShader" (mixes
/// "_Color" over the picture by "_opacity"), "Hidden/FadeCameraTextureShader" (covers with
/// "_MaskColor" where the brightness of "_MaskTex" is below the progress 1 − "_MaskValue"; no
/// mask: all at once at one half), and for any other material a copy tinted by its "_Color".
class PostPass {
public:
    explicit PostPass(GpuResourceCache& resources);
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    /// Loads the fade, masked fade and copy programs from the shader sources; false with the file
    /// and the compiler's log in `error`.
    bool Load(const ShaderSources& shaders, std::string& error);

    /// `source` stretched over `destination` unchanged (nearest pixels when the sizes agree).
    static void Copy(const GlRenderTarget& source, const GlRenderTarget& destination);
    /// `source` over the whole of `destination` through `material`'s program.
    void Draw(const GlRenderTarget& source, const GlRenderTarget& destination,
              const Material& material);

private:
    GpuResourceCache& resources_;
    GlProgram fadeProgram_, fadeMaskProgram_, copyProgram_;
    // Core profiles draw nothing without a vertex array, even one without attributes: the
    // full-screen triangle is made in the vertex shader.
    unsigned int emptyVao_ = 0;
};

}  // namespace platform::sdl
