#pragma once

#include <filesystem>
#include <string>

#include "platform/backends/gl/draw_stats.h"
#include "platform/backends/gl/gl_program.h"

namespace platform {
class Material;
}

namespace platform::gl {

class GpuResourceCache;
struct GlRenderTarget;

/// The full-screen passes between pictures: a plain copy, "Hidden/FadeCameraShader" (mixes
/// "_Color" over the picture by "_opacity", greyed by "_grey"), "Hidden/FadeCameraTextureShader"
/// (covers with
/// "_MaskColor" where the brightness of "_MaskTex" is below the progress 1 − "_MaskValue"; no
/// mask: all at once at one half), and for any other material a copy tinted by its "_Color".
class PostPass {
public:
    /// Counts its draws in `stats`.
    PostPass(GpuResourceCache& resources, DrawStats& stats);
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
    DrawStats& stats_;
    GlProgram fadeProgram_, fadeMaskProgram_, copyProgram_;
    // Uniform locations, asked once after loading.
    struct {
        int color = -1, opacity = -1, grey = -1;
    } fade_;
    struct {
        int hasMask = -1, maskColor = -1, maskValue = -1;
    } fadeMask_;
    int copyColor_ = -1;
    // Core profiles draw nothing without a vertex array, even one without attributes: the
    // full-screen triangle is made in the vertex shader.
    unsigned int emptyVao_ = 0;
};

}  // namespace platform::gl
