/*
 * Answers one Play call with a haptic pulse, a sound and an optional shake. A counter kept between
 * calls picks the sound, and OnCreate prepares the clips of every set it can pick.
 */
#include "effects/feedback_cue.h"

#include <algorithm>

#include "effects/audio_behaviour.h"
#include "effects/screen_control.h"
#include "effects/sound_set.h"
#include "effects/vibration_behaviour.h"
#include "platform/devices/audio_service.h"
#include "platform/world.h"

platform::RequiredReferences FeedbackCue::Required() const {
    using platform::Require;
    platform::RequiredReferences list{Require("haptics", haptics), Require("speaker", speaker),
                                      Require("sound", sound)};
    // Play touches the screen only when a shake is chosen, so a cue without one may leave it
    // unset.
    if (shake != Shake::None) list.push_back(Require("screen", screen));
    return list;
}

void FeedbackCue::OnCreate() {
    platform::AudioService& audio = GetWorld().Audio();
    auto prepare = [&audio](const Varnock::Managers::SoundSet* set) {
        if (set)
            for (const auto& clip : set->soundsElements) audio.Prepare(clip);
    };
    prepare(sound);
    for (const auto* set : streakSounds) prepare(set);
}

void FeedbackCue::Play() {
    haptics->Custom(pulse);
    const Varnock::Managers::SoundSet* played = sound;
    // With three streak sounds, the first Play uses `sound`, the next three use indices 0, 1 and
    // 2, and later ones stay at 2.
    if (!streakSounds.empty() && streak_ > 0) {
        const auto step = static_cast<std::size_t>(streak_ - 1);
        played = streakSounds[std::min(step, streakSounds.size() - 1)];
    }
    if (!streakSounds.empty()) ++streak_;
    speaker->PlaySound(*played);
    if (shake == Shake::Normal) screen->ScreenShake();
    if (shake == Shake::Stronger) screen->StrongerScreenShake();
}
