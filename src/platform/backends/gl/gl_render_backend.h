#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/gl/draw_stats.h"
#include "platform/backends/gl/shader_sources.h"
#include "platform/backends/gl/text_rasterizer.h"
#include "platform/render_backend.h"

namespace platform::gl {

struct RenderBackendOptions {
    /// The GLSL sources: those built into the program.
    ShaderSources shaders = ShaderSources::BuiltIn();
    /// The TrueType font of every text label (the desktop finds it with FindInterfaceFont).
    std::filesystem::path fontFile;
    /// Makes the platform's text rasteriser. The back end that is linked in (SDL or the
    /// browser) defines MakeTextRasterizer; naming it here, where the options are made, keeps
    /// the GL passes from depending on either.
    std::unique_ptr<TextRasterizer> (*makeTextRasterizer)() = MakeTextRasterizer;
    /// Samples per pixel of the scene. 0 chooses: up to 4 where the driver has them, but 1 on
    /// a software renderer (llvmpipe, softpipe, SwiftShader), where the samples cost most of a
    /// frame on the processor. 1 turns multisampling off.
    int sceneSamples = 0;
};

/// The OpenGL 3.3 core back end. Every picture of the frame (the camera's, the post passes',
/// the screen) is an offscreen framebuffer; the screen one is copied to the window when a
/// present size is set, and can be read back at any time (screenshots, tests).
///
/// Scene: mesh renderers with the lit vertex-colour program (material "_Color", "_MainTex",
/// the club looks "_DiscoLevel" and "_Desaturate", each renderer's colour and own values),
/// instanced per mesh, texture and queue, culled against the view and the fog, opaque queues
/// first, then transparent ones by queue; line renderers as camera-facing strips; particles as
/// camera-facing soft discs. UI: images (sprite, tint, fill amount) and text labels (SDL_ttf,
/// one cached texture per label until its text or size changes). Post passes:
/// "Hidden/FadeCameraShader" and "Hidden/FadeCameraTextureShader"; any other material is drawn
/// as a tinted copy. Meshes and textures are uploaded again only when their revision changes.
class GlRenderBackend : public RenderBackend {
public:
    /// Needs a current OpenGL 3.3 core context, which must outlive the back end. Compiles the
    /// shaders and opens the font; nullptr with the reason in `error` when one fails.
    static std::unique_ptr<GlRenderBackend> Create(const RenderBackendOptions& options,
                                                   std::string& error);
    ~GlRenderBackend() override;

    /// After each frame, the screen picture is drawn to the window's framebuffer of this size
    /// in pixels; (0, 0), the default, presents nothing.
    void SetPresentSize(int width, int height);
    /// Draws the scene with one sample per pixel from now on: no smoothed edges, but a device
    /// whose frame rate falls short keeps its frames. True if it was multisampled before.
    bool DisableMultisampling();

    /// The screen picture of the last frame as RGBA bytes, rows from the top down (as image
    /// files store them); width and height are set. Empty before the first frame.
    std::vector<std::uint8_t> ReadScreen(int& width, int& height) const;
    /// One pixel of the screen picture, origin bottom-left, channels 0..1.
    glm::vec4 ReadScreenPixel(int x, int y) const;

    /// Uploads done so far (meshes, textures, text): tests check that an unchanged frame
    /// uploads nothing.
    std::uint64_t UploadCount() const;
    /// What the last frame drew: draw calls, meshes drawn and culled.
    DrawStats LastFrameStats() const;

protected:
    void BeginFrame(World& world, int width, int height) override;
    void DrawScene(World& world, Camera& camera, RenderTexture& target) override;
    void DrawCanvases(World& world, Camera* camera, CanvasRenderMode mode,
                      RenderTexture& target) override;
    void CopyImage(const RenderTexture& source, RenderTexture& destination) override;
    void DrawImage(const RenderTexture& source, RenderTexture& destination,
                   const Material& material) override;
    void DrawImmediateGui(World& world, std::span<const GuiCommand> commands,
                          RenderTexture& screen) override;
    void EndFrame(World& world) override;
    std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height,
                                                       bool isScreen) override;
    void ResizeRenderTexture(RenderTexture& texture) override;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<TextRasterizer> rasterizer);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gl
