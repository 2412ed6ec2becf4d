#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/random.h"
#include "platform/devices/audio_clip.h"
#include "shared/asset.h"

namespace Varnock::Managers {

/// The clips of one sound and how to play them (a data asset).
class SoundSet : public Asset {
public:
    /// Where designers find the asset kind in the editor's asset menu.
    static constexpr std::string_view kAssetMenuPath = "Varnock/Managers/SoundManager/SoundSet";

    /// A designer's label; nothing reads it.
    std::string tag;
    /// The variants of the sound; one is picked at random per play. Should hold at least one.
    std::vector<std::shared_ptr<const platform::AudioClip>> soundsElements;
    /// True: play as an overlapping one-shot; false: replace what the player plays.
    // Spelt as the design spells it; kept on purpose.
    bool isOnePlayShoot = false;
    /// Volume (the volume scale of a one-shot).
    float volume = 1.0f;

    /// A uniformly chosen clip of soundsElements, or nullptr when the set is empty.
    std::shared_ptr<const platform::AudioClip> GetSound(platform::Random& random) const;
};

}  // namespace Varnock::Managers
