/*
 * Draws user interface elements as blended quads in screen pixels, one draw call per quad.
 * DrawCanvases and DrawGui choose the order and enclose their quads between Begin, which binds the
 * target, program and vertex array, and End. DrawImage and DrawText work out a rectangle, a uv
 * range and a colour, and DrawQuad writes these into one small buffer that every quad reuses. With
 * depth testing off, whatever is drawn later covers what came before.
 */
#include "platform/backends/gl/canvas_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>
#include "platform/backends/gl/gl_api.h"

#include "platform/backends/gl/gl_render_targets.h"
#include "platform/backends/gl/gpu_resource_cache.h"
#include "platform/backends/gl/text_texture_cache.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace platform::gl {
namespace {

// Floats per vertex: position, uv, position within the element.
constexpr int kSpriteStride = 6;

// The screen pixels of a filled image, in the order the sprite program numbers them.
int FillMethodCode(const Image& image) {
    // An image that is not of the filled type gets 0, the same code DrawQuad uses by default for
    // text and GUI boxes.
    if (image.type != ImageType::Filled) return 0;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return 1;
        case FillMethod::Vertical:
            return 2;
        case FillMethod::Radial360:
            return 3;
    }
    return 0;
}

// The largest part of `rect` of the given width-to-height ratio, centred in it.
Rect FitAspect(Rect rect, float aspect) {
    // Too wide: a 200 by 50 rectangle at aspect 2 becomes 100 wide and moves right by 50.
    if (rect.height > 0.0f && rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) * 0.5f;
        rect.width = width;
    } else if (aspect > 0.0f) {
        // Too tall, or already right: a 100 by 100 rectangle at aspect 2 becomes 50 high and moves
        // up by 25. The test on the aspect keeps this division from dividing by zero.
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) * 0.5f;
        rect.height = height;
    }
    return rect;
}

}  // namespace

CanvasPass::CanvasPass(GpuResourceCache& resources, TextTextureCache& texts, DrawStats& stats)
    : resources_(resources), texts_(texts), stats_(stats) {}

CanvasPass::~CanvasPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

bool CanvasPass::Load(const ShaderSources& shaders, std::string& error) {
    if (!program_.Load(shaders, "sprite.vert", "sprite.frag", error)) return false;
    program_.Use();
    // A uniform can only be set on the program in use, hence Use before it. Unit 0 matches the
    // GL_TEXTURE0 that Begin makes active.
    GlProgram::SetInt(program_.Location("u_mainTex"), 0);
    glUseProgram(0);
    // The values fill the struct by position, so their order must follow its members; all are
    // ints, and a swap would still compile.
    uniforms_ = {program_.Location("u_screenSize"), program_.Location("u_color"),
                 program_.Location("u_hasTexture"), program_.Location("u_fillMethod"),
                 program_.Location("u_fillOrigin"), program_.Location("u_fillAmount")};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Storage for exactly four vertices, 96 bytes, which DrawQuad overwrites and never enlarges.
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * kSpriteStride * 4, nullptr, GL_DYNAMIC_DRAW);
    // Three attributes of two floats each, at bytes 0, 8 and 16 of a 24-byte vertex.
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(float) * kSpriteStride,
                              reinterpret_cast<void*>(sizeof(float) * 2 * i));
    }
    glBindVertexArray(0);
    return true;
}

void CanvasPass::Begin(const GlRenderTarget& target) {
    target.Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over; alpha accumulates so the picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    GlProgram::SetVec2(uniforms_.screenSize, static_cast<float>(target.width),
                       static_cast<float>(target.height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

// Only blending and the vertex array are reset. Depth testing and face culling stay off, so a pass
// that needs them must enable them itself.
void CanvasPass::End() {
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Relies on the state Begin set: the uniforms go to the program in use and the vertices are read
// through the bound vertex array.
void CanvasPass::DrawQuad(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, unsigned int texture,
                          const glm::vec4& color, int fillMethod, int fillOrigin,
                          float fillAmount) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.XMax(), y1 = rect.YMax();
    // Triangle strip order, row by row: the second triangle reuses the middle two vertices.
    // Listing the corners round the edge instead would not fill the rectangle.
    const float vertices[4 * kSpriteStride] = {
        x0, y0, uv0.x, uv0.y, 0, 0,  //
        x1, y0, uv1.x, uv0.y, 1, 0,  //
        x0, y1, uv0.x, uv1.y, 0, 1,  //
        x1, y1, uv1.x, uv1.y, 1, 1,
    };
    GlProgram::SetVec4(uniforms_.color, glm::value_ptr(color));
    GlProgram::SetInt(uniforms_.hasTexture, texture != 0);
    GlProgram::SetInt(uniforms_.fillMethod, fillMethod);
    GlProgram::SetInt(uniforms_.fillOrigin, fillOrigin);
    GlProgram::SetFloat(uniforms_.fillAmount, fillAmount);
    // Without a texture the white one is bound, so the sampler does not read whatever the previous
    // quad left there.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : resources_.WhiteTexture());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
}

void CanvasPass::DrawImage(const Image& image) {
    const RectTransform* rectTransform = image.GetRectTransform();
    if (!rectTransform) return;
    Rect rect = rectTransform->ScreenRect();
    glm::vec4 color = image.DrawColor();
    // The material's colour multiplies the image's own, so a zero alpha in either one skips the
    // draw below.
    if (image.material) color *= image.material->MainColor();
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
    glm::vec2 uv0(0.0f), uv1(1.0f);
    // Stays 0 when there is no sprite or no texture, and the image is then drawn as a plain
    // coloured rectangle.
    GLuint texture = 0;
    const auto& sprite = image.ActiveSprite();
    if (sprite && sprite->texture) {
        texture = resources_.TextureFor(sprite->texture);
        const glm::vec2 size(static_cast<float>(sprite->texture->Width()),
                             static_cast<float>(sprite->texture->Height()));
        // From texture pixels to the 0..1 range: a sprite from x 32 to 64 in a texture 128 wide
        // covers u 0.25 to 0.5.
        uv0 = sprite->rect.Min() / size;
        uv1 = sprite->rect.Max() / size;
        // An empty sprite rectangle has no usable ratio, so the element's rectangle is then left
        // as it is.
        if (image.preserveAspect && sprite->rect.width > 0.0f && sprite->rect.height > 0.0f)
            rect = FitAspect(rect, sprite->rect.width / sprite->rect.height);
    }
    DrawQuad(rect, uv0, uv1, texture, color, FillMethodCode(image), image.fillOrigin,
             std::clamp(image.fillAmount, 0.0f, 1.0f));
}

void CanvasPass::DrawText(const TextLabel& label) {
    if (label.text.empty()) return;
    const RectTransform* rectTransform = label.GetRectTransform();
    if (!rectTransform) return;
    const Rect rect = rectTransform->ScreenRect();
    const glm::vec4 color = label.DrawColor();
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
    const Canvas* canvas = rectTransform->GetCanvas();
    const float canvasScale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The absolute value gives a mirrored element a positive text size.
    const glm::vec2 scale = glm::abs(rectTransform->ToCanvas().scale);
    // A zero scale would show nothing and would make the wrap width below divide by zero.
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    // Drawn at the label's own size and scaled with its element, so a scale tween does not make
    // the text again every frame.
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
    // The wrap width is in the text texture's own pixels, before scaling. An element 300 screen
    // pixels wide at scale 1.5 wraps at 200, and a texture 200 wide is then drawn 300 wide.
    const int wrap = static_cast<int>(std::lround(rect.width / scale.x));
    const TextTextureCache::TextTexture* text = texts_.TextureFor(label, pixelSize, wrap);
    if (!text || text->width <= 0) return;
    const float width = text->width * scale.x;
    const float height = text->height * scale.y;
    // Centred unless one of the two tests below replaces it; vertically the text is centred for
    // every alignment.
    float x = rect.x + (rect.width - width) * 0.5f;
    if (label.alignment == TextAlignment::Left) x = rect.x;
    if (label.alignment == TextAlignment::Right) x = rect.XMax() - width;
    const float y = rect.y + (rect.height - height) * 0.5f;
    // Whole pixels keep the glyphs sharp; the texture's rows run top-down.
    const Rect place{std::floor(x), std::floor(y), width, height};
    // The v coordinates are swapped, 1 at the bottom edge and 0 at the top, so the first row of
    // the texture ends up on top.
    DrawQuad(place, {0.0f, 1.0f}, {1.0f, 0.0f}, text->id, color);
}

void CanvasPass::DrawCanvases(World& world, CanvasRenderMode mode, const GlRenderTarget& target) {
    const auto graphics = world.Ui().CollectGraphics(world.GetScene(), mode);
    // Leaves before Begin, so with nothing to draw the bound target and the GL state are
    // untouched.
    if (graphics.empty()) return;
    Begin(target);
    for (Graphic* graphic : graphics) {
        // A graphic that is neither an image nor a text label is passed over.
        if (const Image* image = graphic->AsImage())
            DrawImage(*image);
        else if (const TextLabel* label = graphic->AsTextLabel())
            DrawText(*label);
    }
    End();
}

void CanvasPass::DrawGui(std::span<const GuiCommand> commands, const GlRenderTarget& target) {
    if (commands.empty()) return;
    guiOrder_.resize(commands.size());
    // Refilled on each call, because the last sort left the indices shuffled.
    for (std::size_t i = 0; i < commands.size(); ++i) guiOrder_[i] = i;
    // Lower depths are on top: draw the highest first; equal depths in call order.
    std::sort(guiOrder_.begin(), guiOrder_.end(), [&](std::size_t a, std::size_t b) {
        if (commands[a].depth != commands[b].depth) return commands[a].depth > commands[b].depth;
        // std::sort does not keep equal elements in order, so the index decides ties. Depths 0, 5,
        // 0 are drawn as commands 1, 0, 2.
        return a < b;
    });
    Begin(target);
    for (const std::size_t index : guiOrder_) {
        const GuiCommand& command = commands[index];
        // The background is stretched over the whole rectangle and goes first, so the content lies
        // on top. Unlike in DrawImage, a texture id of 0 skips the quad instead of drawing plain
        // colour.
        if (command.background)
            if (const GLuint id = resources_.TextureFor(command.background))
                DrawQuad(command.rect, {0, 0}, {1, 1}, id, command.color);
        // The size test also protects the aspect division below from a zero height.
        if (command.content && command.content->Width() > 0 && command.content->Height() > 0)
            if (const GLuint id = resources_.TextureFor(command.content)) {
                // The content keeps its proportions, centred in the rectangle.
                const float aspect = static_cast<float>(command.content->Width()) /
                                     static_cast<float>(command.content->Height());
                DrawQuad(FitAspect(command.rect, aspect), {0, 0}, {1, 1}, id, command.color);
            }
    }
    End();
}

}  // namespace platform::gl
