#pragma once

#include <cstddef>
#include <memory>

#include "platform/render/material.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
/// Filled images show `fillAmount` of the picture: from the left (origin 0) or right (1), from
/// the bottom (0) or top (1), or a clockwise sweep from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture in the user interface.
class Image : public Graphic {
public:
    Image() { ++live_; }
    ~Image() override { --live_; }

    const Image* AsImage() const override { return this; }
    /// Images that exist now: a renderer makes room for the pictures of all of them.
    static std::size_t LiveCount() { return live_; }

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// 0..1; used by Filled images.
    float fillAmount = 1.0f;
    /// Drawn through this material when set, else the default "UI/Default". Not copied: an
    /// image shares the material it is given.
    std::shared_ptr<Material> material;
    bool preserveAspect = false;
    /// Shown instead of `sprite` while set; a button's sprite swap sets it.
    std::shared_ptr<const Sprite> overrideSprite;

    /// The picture drawn now.
    const std::shared_ptr<const Sprite>& ActiveSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    Material* GetMaterial() const { return material.get(); }
    /// Sizes the RectTransform to the sprite's own size in pixels (nothing without a sprite).
    void SetNativeSize();

private:
    // Components live on the main thread only.
    static inline std::size_t live_ = 0;
};

}  // namespace platform
