/*
 * Owns the offscreen framebuffers that a frame is drawn into and moves their pixels to the window
 * or back to memory. A picture is allocated when it is added, bound for drawing, and, if it was
 * bound multisampled, resolved before its colour texture is read. The collection hands out handles
 * that are one more than the index, and remembers which picture is the screen. Most steps that
 * bind a framebuffer for a moment put framebuffer 0 back, so drawing has to bind its picture
 * again.
 */
#include "platform/backends/gl/gl_render_targets.h"

#include <algorithm>

#include "platform/backends/gl/gl_api.h"

#include "platform/render/texture.h"

namespace platform::gl {

void GlRenderTarget::Allocate(int newWidth, int newHeight) {
    // A size of 0 × 5 becomes 1 × 5. `ReadScreenPixel` relies on this: its clamp needs a width and
    // height of at least 1.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    // The GL names are made once and only their storage is replaced later, so the id in `color`
    // stays the same through every resize.
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // There is just one mipmap level, while GL's default minifying filter expects a full chain;
    // without this the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, newWidth, newHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Storage made from a null pointer has undefined content until it is cleared.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The multisampled buffers are left alone here; `BindMultisampled` sees that their size
    // differs and remakes them at the next use.
    width = newWidth;
    height = newHeight;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

// After true the drawing lands in the extra buffers, and the picture shows it only once `Resolve`
// has run; after false there is nothing to resolve.
bool GlRenderTarget::BindMultisampled(int samples) {
    if (samples <= 1) {
        Bind();
        return false;
    }
    if (!msFbo) {
        glGenFramebuffers(1, &msFbo);
        glGenRenderbuffers(1, &msColor);
        glGenRenderbuffers(1, &msDepth);
    }
    // `msWidth` starts at 0 and an allocated picture is at least 1 wide, so the first call always
    // makes the storage.
    if (msWidth != width || msHeight != height) {
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msDepth);
        msWidth = width;
        msHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glViewport(0, 0, width, height);
    return true;
}

void GlRenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // A multisampled blit needs equal rectangles on both sides, which the size check in
    // `BindMultisampled` provides. Only colour is copied; the picture's own depth buffer is not
    // written.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL ignores the name 0 when deleting, so a target that never had multisampled buffers needs no
// check. The GL context must still be current.
void GlRenderTarget::Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &msFbo);
    glDeleteRenderbuffers(1, &msColor);
    glDeleteRenderbuffers(1, &msDepth);
    *this = GlRenderTarget{};
}

GlRenderTargets::~GlRenderTargets() {
    // `GlRenderTarget` has no destructor of its own, because the vector copies it when growing and
    // the copies share GL names; the deleting is therefore done here, once.
    for (GlRenderTarget& target : targets_) target.Release();
}

std::uintptr_t GlRenderTargets::Add(int width, int height, bool isScreen) {
    // Growing the vector can move the pictures, so a pointer from `Find` must not be kept across a
    // call of `Add`.
    targets_.emplace_back().Allocate(width, height);
    // The third picture has index 2 and handle 3. A screen added later takes the place of the
    // earlier one.
    if (isScreen) screenIndex_ = static_cast<int>(targets_.size()) - 1;
    return targets_.size();
}

GlRenderTarget* GlRenderTargets::Find(const RenderTexture& texture) {
    const std::uintptr_t handle = texture.nativeHandle;
    // With three pictures the handles 1 to 3 are valid; 0 means none, and a larger one is refused
    // before it can index past the end.
    if (handle == 0 || handle > targets_.size()) return nullptr;
    return &targets_[handle - 1];
}

const GlRenderTarget* GlRenderTargets::Find(const RenderTexture& texture) const {
    // The cast is sound because the other overload changes nothing, and the result becomes const
    // again.
    return const_cast<GlRenderTargets*>(this)->Find(texture);
}

const GlRenderTarget* GlRenderTargets::Screen() const {
    return screenIndex_ >= 0 ? &targets_[static_cast<std::size_t>(screenIndex_)] : nullptr;
}

void GlRenderTargets::ClearScreen() {
    const GlRenderTarget* screen = Screen();
    if (!screen) return;
    screen->Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTargets::PresentScreen(int width, int height) const {
    const GlRenderTarget* screen = Screen();
    if (!screen) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The sizes may differ, so a 1280 × 720 picture fills a 1920 × 1080 window scaled by 1.5, with
    // linear filtering between pixels.
    glBlitFramebuffer(0, 0, screen->width, screen->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> GlRenderTargets::ReadScreen(int& width, int& height) const {
    // Set first, so that the empty answer comes with a size of 0 × 0.
    width = height = 0;
    const GlRenderTarget* screen = Screen();
    if (!screen) return {};
    width = screen->width;
    height = screen->height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first. For a height of 3, output rows 0, 1 and 2 come from rows
    // 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &topDown[static_cast<std::size_t>(y) * row]);
    return topDown;
}

glm::vec4 GlRenderTargets::ReadScreenPixel(int x, int y) const {
    const GlRenderTarget* screen = Screen();
    if (!screen) return glm::vec4(0.0f);
    // On a picture 1920 wide, x = 2000 reads column 1919.
    x = std::clamp(x, 0, screen->width - 1);
    y = std::clamp(y, 0, screen->height - 1);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

}  // namespace platform::gl
