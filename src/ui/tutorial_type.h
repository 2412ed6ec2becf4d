#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"
#include "shared/asset.h"

namespace Varnock::VUI::Shared {

/// One flip-book animation of the tutorial overlay (a data asset): pictures, how long each
/// stays, one text, and the playback position. The position lives in the asset, so every
/// player of the same asset shares it.
class TutorialType : public Asset {
public:
    /// The pictures in playing order; at least one.
    std::vector<std::shared_ptr<const platform::Sprite>> sprites;
    /// times[i] is how long picture i stays, in thirtieths of a second (kTimeUnitsPerSecond
    /// to the second); at least as many as there are pictures.
    std::vector<float> times;
    static constexpr float kTimeUnitsPerSecond = 30.0f;
    /// Shown with every picture.
    std::string text;

    /// Steps to the next picture (wrapping to the first after the last) and hands out it, its
    /// time in seconds and the text. With data that has no picture or no time for it, hands
    /// out no picture and 0 seconds and answers false.
    bool GetSprite(std::shared_ptr<const platform::Sprite>& sprite, float& time,
                   std::string& _text);
    /// The next GetSprite hands out the first picture.
    void Reset() { index = -1; }

    /// Pictures to hand out and a time for each.
    bool IsValid() const { return !sprites.empty() && times.size() >= sprites.size(); }
    /// The picture handed out last; -1 before the first.
    int Index() const { return index; }

private:
    int index = -1;
};

}  // namespace Varnock::VUI::Shared
