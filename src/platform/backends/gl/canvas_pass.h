#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/gl/draw_stats.h"
#include "platform/backends/gl/gl_program.h"
#include "platform/ui/canvas.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect.h"

namespace platform {
class Image;
class TextLabel;
class World;
}  // namespace platform

namespace platform::gl {

class GpuResourceCache;
class TextTextureCache;
struct GlRenderTarget;

/// Flat pictures in screen pixels, blended over the target with the sprite program: the
/// canvases' images (sprite rectangle, tint, fill amount, preserve aspect) and text labels, and
/// the immediate-mode GUI's boxes. The picture's alpha stays opaque.
class CanvasPass {
public:
    /// Counts its draws in `stats`.
    CanvasPass(GpuResourceCache& resources, TextTextureCache& texts, DrawStats& stats);
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    /// Loads the sprite program from the shader sources and makes the quad's vertex array; false
    /// with the file and the compiler's log in `error`.
    bool Load(const ShaderSources& shaders, std::string& error);

    /// The graphics of the canvases of this render mode, in the UI system's order.
    void DrawCanvases(World& world, CanvasRenderMode mode, const GlRenderTarget& target);
    /// The GUI's boxes, the highest depth first (lower depths are on top); equal depths in call
    /// order.
    void DrawGui(std::span<const GuiCommand> commands, const GlRenderTarget& target);

private:
    void Begin(const GlRenderTarget& target);
    void End();
    void DrawImage(const Image& image);
    void DrawText(const TextLabel& label);
    /// A rectangle of screen pixels with a picture part (uv0 bottom-left, uv1 top-right); 0 for
    /// `texture` draws the plain colour.
    void DrawQuad(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, unsigned int texture,
                  const glm::vec4& color, int fillMethod = 0, int fillOrigin = 0,
                  float fillAmount = 1.0f);

    GpuResourceCache& resources_;
    TextTextureCache& texts_;
    DrawStats& stats_;
    GlProgram program_;
    // Uniform locations, asked once after loading.
    struct {
        int screenSize = -1, color = -1, hasTexture = -1, fillMethod = -1, fillOrigin = -1,
            fillAmount = -1;
    } uniforms_;
    unsigned int vao_ = 0;
    unsigned int vbo_ = 0;
    // Reused every frame.
    std::vector<std::size_t> guiOrder_;
};

}  // namespace platform::gl
