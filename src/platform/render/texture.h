#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class RenderTexture;
class Texture2D;

/// Base of every image a material can sample. Shared content: held by std::shared_ptr.
class Texture {
public:
    virtual ~Texture() = default;

    /// This texture as the kind a back end uploads or binds, or null: asked for every textured
    /// draw, so a virtual call rather than a dynamic_cast.
    virtual const Texture2D* AsTexture2D() const { return nullptr; }
    virtual const RenderTexture* AsRenderTexture() const { return nullptr; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Grows on every change of the pixels, so a back end knows when to upload again.
    std::uint64_t Revision() const { return revision_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    void Touch() { ++revision_; }
    /// Puts the revision back after work no reader can tell from the first state (a deferred
    /// paint).
    void RestoreRevision(std::uint64_t revision) const { revision_ = revision; }

    int width_;
    int height_;

private:
    mutable std::uint64_t revision_ = 1;
};

/// A picture in memory: RGBA, 8 bits per channel, rows from the bottom up.
class Texture2D : public Texture {
public:
    /// A texture of the given size, every pixel transparent black.
    Texture2D(int width, int height);
    /// A texture painted by `painter` the first time its pixels are read or changed: a picture
    /// that is never drawn (a run nobody watches) costs neither the painting nor the memory.
    Texture2D(int width, int height, std::function<void(Texture2D&)> painter);

    const Texture2D* AsTexture2D() const override { return this; }

    /// Colour channels 0..1; out-of-range coordinates are ignored (set) or clamped (get).
    void SetPixel(int x, int y, const glm::vec4& color);
    glm::vec4 GetPixel(int x, int y) const;
    /// Fills every pixel with one colour.
    void Fill(const glm::vec4& color);
    /// The raw pixels, width × height × 4 bytes.
    const std::vector<std::uint8_t>& Pixels() const {
        PaintIfPending();
        return pixels_;
    }
    /// Paints a texture made with a painter now, if it has not been yet.
    void PaintIfPending() const;

private:
    // Painting is deferred, not a change a reader can see: the first read fills the pixels.
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<void(Texture2D&)> painter_;
};

/// An image a back end renders into (the camera's picture, the screen). The headless back end
/// keeps only its size; a GPU back end stores its own handle in `nativeHandle`.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool isScreen = false)
        : Texture(width, height), isScreen_(isScreen) {}

    const RenderTexture* AsRenderTexture() const override { return this; }

    /// True for the image that is the screen itself.
    bool IsScreen() const { return isScreen_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        Touch();
    }

    std::uintptr_t nativeHandle = 0;

private:
    bool isScreen_;
};

}  // namespace platform
