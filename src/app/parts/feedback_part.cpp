#include "app/parts/feedback_part.h"

#include "effects/audio_behaviour.h"
#include "effects/feedback_cue.h"
#include "effects/screen_control.h"
#include "effects/sound_set.h"
#include "effects/sound_synth.h"
#include "effects/vibration_behaviour.h"
#include "platform/core/scene.h"
#include "platform/devices/audio_player.h"
#include "shared/asset.h"

#include "app/feedback_table.h"
#include "effects/music_loop.h"

namespace app {

GameSoundSets CreateGameSoundSets(AssetRegistry& registry) {
    GameSoundSets sounds;
    for (std::string_view name : GameSounds::Names()) {
        auto& set = registry.Create<Varnock::Managers::SoundSet>("sound/" + std::string(name));
        set.tag = std::string(name);
        for (int variant = 0; variant < GameSounds::kVariants; ++variant)
            set.soundsElements.push_back(GameSounds::Make(name, variant));
        set.isOnePlayShoot = true;
        sounds[std::string(name)] = &set;
    }
    return sounds;
}

FeedbackHandles BuildFeedback(platform::Scene& scene, const FeedbackDef& def) {
    using Shake = FeedbackCue::Shake;
    using platform::HapticKind;
    platform::SceneObject& feedback = scene.CreateObject("Feedback");
    auto& vibration = feedback.AddComponent<Varnock::Managers::VibrationBehaviour>();
    vibration.vibrationStatus = def.vibrationSwitch;
    auto& player = feedback.AddComponent<platform::AudioPlayer>();
    auto& audio = feedback.AddComponent<Varnock::Managers::AudioBehaviour>();
    audio.audioStatus = def.audioSwitch;
    audio.audioSource = platform::Ref<platform::AudioPlayer>(player);
    auto& shake = def.shakeRig->AddComponent<ScreenControl>();
    shake.strength = def.shakeStrength;
    shake.strongerStrength = def.strongerShakeStrength;

    auto cue = [&](HapticKind pulse, const char* sound, Shake kind) {
        auto& made = feedback.AddComponent<FeedbackCue>();
        made.haptics = platform::Ref<Varnock::Managers::VibrationBehaviour>(vibration);
        made.speaker = platform::Ref<Varnock::Managers::AudioBehaviour>(audio);
        made.screen = platform::Ref<ScreenControl>(shake);
        made.sound = def.sounds->at(sound);
        made.pulse = pulse;
        made.shake = kind;
        return platform::Ref<FeedbackCue>(made);
    };
    // The club's beat, lowered while the pause menu is open, silent with the sound off.
    auto& music = feedback.AddComponent<MusicBehaviour>();
    music.music = ClubMusic::Make();
    music.audioStatus = def.audioSwitch;
    music.paused = def.pauseMenuOpen;

    auto cueFor = [&](FeedbackMoment moment) {
        for (const FeedbackRule& rule : kFeedbackRules)
            if (rule.moment == moment)
                return cue(rule.pulse, std::string(rule.sound).c_str(),
                           rule.shake == FeedbackShake::Normal     ? Shake::Normal
                           : rule.shake == FeedbackShake::Stronger ? Shake::Stronger
                                                                   : Shake::None);
        return platform::Ref<FeedbackCue>();
    };
    return {cueFor(FeedbackMoment::CoolEntry), cueFor(FeedbackMoment::LameEntry),
            cueFor(FeedbackMoment::WallHit),   cueFor(FeedbackMoment::LevelWin),
            cueFor(FeedbackMoment::LevelFail), cue(HapticKind::Selection, "click", Shake::None),
            platform::Ref<MusicBehaviour>(music)};
}

}  // namespace app
