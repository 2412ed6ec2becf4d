/*
 * Redraws one render target over another, either as a framebuffer blit or as a full-screen
 * triangle run through a program picked by the material's shader name. Load must succeed before
 * Draw, since it makes the three programs and the empty vertex array; the static Copy needs
 * neither. Draw switches depth test, blending and culling off and leaves them off, so later passes
 * set the state they need.
 */
#include "platform/sdl/post_pass.h"

#include <string_view>

#include <glm/gtc/type_ptr.hpp>
#include "platform/sdl/gl_api.h"

#include "platform/material.h"
#include "platform/sdl/gl_render_targets.h"
#include "platform/sdl/gpu_resource_cache.h"
#include "platform/shader_registry.h"

namespace platform::sdl {
namespace {

constexpr const char* kFadeShader = "Hidden/FadeCameraShader";
constexpr const char* kFadeMaskShader = "Hidden/FadeCameraTextureShader";

}  // namespace

PostPass::PostPass(GpuResourceCache& resources) : resources_(resources) {}

PostPass::~PostPass() {
    glDeleteVertexArrays(1, &emptyVao_);
}

bool PostPass::Load(const ShaderSources& shaders, std::string& error) {
    const char* vertex = "fullscreen.vert";
    // The first program that fails ends the chain, so its message is the one left in `error`. The
    // vertex array is made after the last success and stays 0 otherwise, a name the destructor's
    // delete call ignores.
    if (!fadeProgram_.Load(shaders, vertex, "fade.frag", error) ||
        !fadeMaskProgram_.Load(shaders, vertex, "fade_mask.frag", error) ||
        !copyProgram_.Load(shaders, vertex, "copy.frag", error))
        return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void PostPass::Copy(const GlRenderTarget& source, const GlRenderTarget& destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
    // Equal sizes map pixel to pixel, so nearest copies exactly; a stretch, say 1280x720 to
    // 1920x1080, is smoothed with linear filtering.
    const bool same = source.width == destination.width && source.height == destination.height;
    glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, destination.width,
                      destination.height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostPass::Draw(const GlRenderTarget& source, const GlRenderTarget& destination,
                    const Material& material) {
    destination.Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.color);
    const Shader* shader = material.GetShader();
    // A material without a shader gives an empty name, which matches neither constant and ends in
    // the tinted copy.
    const std::string_view name = shader ? std::string_view(shader->Name()) : "";
    if (name == kFadeShader) {
        fadeProgram_.Use();
        fadeProgram_.SetInt("u_mainTex", 0);
        const glm::vec4 color = material.GetColor("_Color");
        fadeProgram_.SetVec4("u_color", glm::value_ptr(color));
        fadeProgram_.SetFloat("u_opacity", material.GetFloat("_opacity"));
    } else if (name == kFadeMaskShader) {
        fadeMaskProgram_.Use();
        fadeMaskProgram_.SetInt("u_mainTex", 0);
        fadeMaskProgram_.SetInt("u_maskTex", 1);
        const GLuint mask = resources_.TextureFor(material.GetTexture("_MaskTex"));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mask ? mask : resources_.WhiteTexture());
        glActiveTexture(GL_TEXTURE0);
        fadeMaskProgram_.SetInt("u_hasMask", mask != 0);
        const glm::vec4 color = material.GetColor("_MaskColor");
        fadeMaskProgram_.SetVec4("u_maskColor", glm::value_ptr(color));
        fadeMaskProgram_.SetFloat("u_maskValue", material.GetFloat("_MaskValue"));
    } else {
        copyProgram_.Use();
        copyProgram_.SetInt("u_mainTex", 0);
        // A material that has no "_Color" is copied with white, which leaves the picture's colours
        // as they are.
        const glm::vec4 color =
            material.HasProperty("_Color") ? material.GetColor("_Color") : glm::vec4(1.0f);
        copyProgram_.SetVec4("u_color", glm::value_ptr(color));
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::sdl
