/*
 * Picks a clip using the caller's generator; an empty set returns null without drawing a random
 * number.
 */
#include "effects/sound_set.h"

namespace Varnock::Managers {

std::shared_ptr<const platform::AudioClip> SoundSet::GetSound(platform::Random& random) const {
    if (soundsElements.empty()) return nullptr;
    const int index = random.Range(0, static_cast<int>(soundsElements.size()));
    return soundsElements[static_cast<std::size_t>(index)];
}

}  // namespace Varnock::Managers
