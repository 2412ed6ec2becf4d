/*
 * Steps before it reads, so afterwards the index names the picture just handed out.
 */
#include "ui/tutorial_type.h"

namespace Varnock::VUI::Shared {

bool TutorialType::GetSprite(std::shared_ptr<const platform::Sprite>& sprite, float& time,
                             std::string& _text) {
    _text = text;
    if (!IsValid()) {
        sprite = nullptr;
        time = 0.0f;
        return false;
    }
    // With three pictures, -1 leads to 0, 1 to 2, and 2 wraps to 0.
    index = index + 1 >= static_cast<int>(sprites.size()) ? 0 : index + 1;
    sprite = sprites[static_cast<std::size_t>(index)];
    // A stored time of 45 becomes 1.5 seconds.
    time = times[static_cast<std::size_t>(index)] / kTimeUnitsPerSecond;
    return true;
}

}  // namespace Varnock::VUI::Shared
