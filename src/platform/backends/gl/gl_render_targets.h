#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class RenderTexture;
}

namespace platform::gl {

/// One picture of the frame on the GPU: a colour texture with a depth buffer. The scene is
/// drawn multisampled into the `ms` buffers, then resolved into `color`; those are made the
/// first time a camera draws into the picture.
struct GlRenderTarget {
    unsigned int fbo = 0;
    unsigned int color = 0;
    unsigned int depth = 0;
    int width = 0;
    int height = 0;
    unsigned int msFbo = 0;
    unsigned int msColor = 0;
    unsigned int msDepth = 0;
    int msWidth = 0;
    int msHeight = 0;

    /// Makes (or remakes) the storage at this size, at least 1 × 1, cleared to opaque black.
    void Allocate(int width, int height);
    /// Draws into the picture itself, over all of it.
    void Bind() const;
    /// Binds the multisampled buffers with `samples` per pixel, made or resized first; false
    /// when `samples` is 1 or less, and then the picture itself is bound.
    bool BindMultisampled(int samples);
    /// Copies the multisampled buffers into the picture.
    void Resolve() const;
    /// Deletes every GL object and leaves an empty target.
    void Release();
};

/// Every picture the back end made. A `RenderTexture` finds its picture through its native
/// handle (the index here + 1, so 0 stays "none"); one of the pictures may be the screen.
class GlRenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    /// Makes a picture and answers the native handle for its `RenderTexture`.
    std::uintptr_t Add(int width, int height, bool isScreen);
    /// The picture of a `RenderTexture` made here; nullptr for any other.
    GlRenderTarget* Find(const RenderTexture& texture);
    const GlRenderTarget* Find(const RenderTexture& texture) const;

    /// Clears the screen picture to opaque black (nothing before there is one).
    void ClearScreen();
    /// Draws the screen picture stretched over the window's framebuffer of this size.
    void PresentScreen(int width, int height) const;
    /// The screen picture as RGBA bytes, rows from the top down; empty, with width and height
    /// 0, before there is one.
    std::vector<std::uint8_t> ReadScreen(int& width, int& height) const;
    /// One pixel of the screen picture, origin bottom-left, clamped to the picture.
    glm::vec4 ReadScreenPixel(int x, int y) const;

private:
    const GlRenderTarget* Screen() const;

    std::vector<GlRenderTarget> targets_;
    int screenIndex_ = -1;
};

}  // namespace platform::gl
