/*
 * Runs full-screen passes from one render target to another, either as a framebuffer blit or as a
 * single triangle through one of three programs, chosen by the name of the material's shader. Load
 * has to succeed before Draw, because it finds the uniform locations and creates the vertex array
 * that Draw binds; the static Copy needs neither. Draw sets the GL state it depends on and leaves
 * depth test, blending and culling off.
 */
#include "platform/backends/gl/post_pass.h"

#include <string_view>

#include <glm/gtc/type_ptr.hpp>
#include "platform/backends/gl/gl_api.h"

#include "platform/backends/gl/gl_render_targets.h"
#include "platform/backends/gl/gpu_resource_cache.h"
#include "platform/render/material.h"
#include "platform/render/shader_registry.h"

namespace platform::gl {
namespace {

// Draw compares these with the whole shader name; any other name ends in the tinted copy.
constexpr const char* kFadeShader = "Hidden/FadeCameraShader";
constexpr const char* kFadeMaskShader = "Hidden/FadeCameraTextureShader";

}  // namespace

PostPass::PostPass(GpuResourceCache& resources, DrawStats& stats)
    : resources_(resources), stats_(stats) {}

PostPass::~PostPass() {
    // GL ignores the name 0, which the member holds until Load has succeeded.
    glDeleteVertexArrays(1, &emptyVao_);
}

bool PostPass::Load(const ShaderSources& shaders, std::string& error) {
    const char* vertex = "fullscreen.vert";
    // Stops at the first program that fails, so `error` is that program's and the locations stay
    // at -1.
    if (!fadeProgram_.Load(shaders, vertex, "fade.frag", error) ||
        !fadeMaskProgram_.Load(shaders, vertex, "fade_mask.frag", error) ||
        !copyProgram_.Load(shaders, vertex, "copy.frag", error))
        return false;
    // Samplers keep their units; the rest is set per draw by location.
    for (GlProgram* program : {&fadeProgram_, &fadeMaskProgram_, &copyProgram_}) {
        // SetInt takes a location but no program, so the program has to be in use before its
        // sampler is set.
        program->Use();
        GlProgram::SetInt(program->Location("u_mainTex"), 0);
    }
    fadeMaskProgram_.Use();
    GlProgram::SetInt(fadeMaskProgram_.Location("u_maskTex"), 1);
    glUseProgram(0);
    fade_ = {fadeProgram_.Location("u_color"), fadeProgram_.Location("u_opacity"),
             fadeProgram_.Location("u_grey")};
    fadeMask_ = {fadeMaskProgram_.Location("u_hasMask"), fadeMaskProgram_.Location("u_maskColor"),
                 fadeMaskProgram_.Location("u_maskValue")};
    copyColor_ = copyProgram_.Location("u_color");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void PostPass::Copy(const GlRenderTarget& source, const GlRenderTarget& destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
    const bool same = source.width == destination.width && source.height == destination.height;
    // GL allows linear filtering for colour only: with depth in the mask, a blit between different
    // sizes would be an error.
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
    const std::string_view name = shader ? std::string_view(shader->Name()) : "";
    if (name == kFadeShader) {
        fadeProgram_.Use();
        const glm::vec4 color = material.GetColor("_Color");
        GlProgram::SetVec4(fade_.color, glm::value_ptr(color));
        GlProgram::SetFloat(fade_.opacity, material.GetFloat("_opacity"));
        GlProgram::SetFloat(fade_.grey, material.GetFloat("_grey"));
    } else if (name == kFadeMaskShader) {
        fadeMaskProgram_.Use();
        const GLuint mask = resources_.TextureFor(material.GetTexture("_MaskTex"));
        // The mask goes to unit 1, as Load set for u_maskTex. Unit 0 is made active again so that
        // later binds don't replace the mask.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mask ? mask : resources_.WhiteTexture());
        glActiveTexture(GL_TEXTURE0);
        GlProgram::SetInt(fadeMask_.hasMask, mask != 0);
        const glm::vec4 color = material.GetColor("_MaskColor");
        GlProgram::SetVec4(fadeMask_.maskColor, glm::value_ptr(color));
        GlProgram::SetFloat(fadeMask_.maskValue, material.GetFloat("_MaskValue"));
    } else {
        copyProgram_.Use();
        // Without a "_Color" the tint is all ones, the neutral factor.
        const glm::vec4 color =
            material.HasProperty("_Color") ? material.GetColor("_Color") : glm::vec4(1.0f);
        GlProgram::SetVec4(copyColor_, glm::value_ptr(color));
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

}  // namespace platform::gl
