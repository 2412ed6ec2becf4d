/*
 * Stores pictures as RGBA bytes, four per pixel, and converts colours between floats and bytes. A
 * picture made with a painter holds no pixels until its first access: the pixel functions call
 * PaintIfPending first, which runs the painter at most once. SetPixel and Fill raise the revision,
 * while the deferred paint leaves it as it was.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamped before scaling, so out-of-range channels saturate instead of wrapping: 1.5 gives
    // 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : Texture(std::max(width, 1), std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Texture2D::Texture2D(int width, int height, std::function<void(Texture2D&)> painter)
    : Texture(std::max(width, 1), std::max(height, 1)), painter_(std::move(painter)) {}

void Texture2D::PaintIfPending() const {
    if (!painter_) return;
    // Taken out first, so the painter's own SetPixel calls do not paint again.
    auto painter = std::move(painter_);
    // A moved-from std::function has an unspecified value, so only this null guarantees that the
    // check above stops later calls.
    painter_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    const std::uint64_t revision = Revision();
    // Painting writes only mutable members (the pixels and the revision), so a const texture may.
    painter(const_cast<Texture2D&>(*this));
    RestoreRevision(revision);
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    PaintIfPending();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a picture 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    for (int c = 0; c < 4; ++c) pixels_[at + c] = ToByte(color[c]);
    Touch();
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    PaintIfPending();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return glm::vec4(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]) / 255.0f;
}

void Texture2D::Fill(const glm::vec4& color) {
    PaintIfPending();
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                   ToByte(color.a)};
    for (std::size_t at = 0; at < pixels_.size(); at += 4)
        for (int c = 0; c < 4; ++c) pixels_[at + c] = bytes[c];
    Touch();
}

}  // namespace platform
