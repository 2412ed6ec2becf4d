/*
 * Makes the game's sounds and wires the components that play them. CreateGameSoundSets fills the
 * registry with sound sets and returns a map from name to set; BuildFeedback needs that map,
 * because its cues look their sounds up by the same strings. On the "Feedback" object one
 * vibration, one audio and one shake component are shared by every cue, so a switch given to a
 * shared component counts for all cues. Music sits beside them with its own link to the sound
 * switch.
 */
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

// The registry's names carry the prefix "sound/", while the map's keys and the tags do not: "cool"
// in the map is "sound/cool" in the registry. The map holds plain pointers, so it is usable only
// while the sets exist.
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
    // A streak of cool entries climbs two semitones a step; the result's stars climb a major
    // chord. As many variants as the plain sets, so a play draws from the random source alike.
    auto raised = [&](std::string_view name, int semitones) {
        // The interval is part of the key, so raised sets never replace the plain one: "cool"
        // raised by 4 becomes "cool+4". BuildFeedback puts the same strings together again, so
        // both places must change as one.
        const std::string key = std::string(name) + "+" + std::to_string(semitones);
        auto& set = registry.Create<Varnock::Managers::SoundSet>("sound/" + key);
        set.tag = key;
        for (int variant = 0; variant < GameSounds::kVariants; ++variant)
            set.soundsElements.push_back(GameSounds::MakeRaised(name, variant, semitones));
        set.isOnePlayShoot = true;
        sounds[key] = &set;
    };
    // Six steps give "cool+2", "cool+4" and so on up to "cool+12".
    for (int step = 1; step <= kStreakSteps; ++step) raised(GameSounds::kCool, 2 * step);
    for (int semitones : {12, 16, 19}) raised(GameSounds::kClick, semitones);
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
    // The shake goes on the rig, not on "Feedback", so the rig must exist before this call.
    auto& shake = def.shakeRig->AddComponent<ScreenControl>();
    shake.strength = def.shakeStrength;
    shake.strongerStrength = def.strongerShakeStrength;
    shake.reducedMotion = def.reducedMotion;

    // Each call adds another FeedbackCue to "Feedback". The name must be a key of def.sounds,
    // since at() throws on an unknown one.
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

    // Takes the first rule for the moment. A shake that is neither Normal nor Stronger becomes
    // None.
    auto cueFor = [&](FeedbackMoment moment) {
        for (const FeedbackRule& rule : kFeedbackRules)
            if (rule.moment == moment)
                return cue(rule.pulse, std::string(rule.sound).c_str(),
                           rule.shake == FeedbackShake::Normal     ? Shake::Normal
                           : rule.shake == FeedbackShake::Stronger ? Shake::Stronger
                                                                   : Shake::None);
        // The table has one rule for every moment (checked where it is written).
        return platform::Ref<FeedbackCue>();
    };
    const platform::Ref<FeedbackCue> coolEntry = cueFor(FeedbackMoment::CoolEntry);
    // Filled in rising order, so index 0 holds "cool+2" and index 5 "cool+12".
    for (int step = 1; step <= kStreakSteps; ++step)
        coolEntry->streakSounds.push_back(
            def.sounds->at(std::string(GameSounds::kCool) + "+" + std::to_string(2 * step)));
    std::array<platform::Ref<FeedbackCue>, 3> stars;
    // These must stay the intervals raised for the click in CreateGameSoundSets, or at() throws
    // while the scene is built.
    constexpr int kStarSemitones[] = {12, 16, 19};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string name =
            std::string(GameSounds::kClick) + "+" + std::to_string(kStarSemitones[i]);
        stars[i] = cue(HapticKind::LightImpact, name.c_str(), Shake::None);
    }
    // A braced list is evaluated from left to right, so these cues are added in the order written,
    // after the cool entry and the stars.
    return {coolEntry,
            cueFor(FeedbackMoment::LameEntry),
            cueFor(FeedbackMoment::WallHit),
            cueFor(FeedbackMoment::LevelWin),
            cueFor(FeedbackMoment::LevelFail),
            cue(HapticKind::Selection, "click", Shake::None),
            platform::Ref<MusicBehaviour>(music),
            stars};
}

}  // namespace app
