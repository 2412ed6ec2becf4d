#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/core/object.h"

class AssetRegistry;
class FeedbackCue;
class MusicBehaviour;
class SharedBool;
class SharedFloat;
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform
namespace Varnock::Managers {
class SoundSet;
}

namespace app {

/// The game's sounds by name ("cool", "lame", "wall", "win", "lose", "click"), one-shot sets
/// in the asset registry.
using GameSoundSets = std::map<std::string, const Varnock::Managers::SoundSet*>;
/// Steps of a streak of cool entries, each a little higher ("cool+2" ... ).
inline constexpr int kStreakSteps = 6;
GameSoundSets CreateGameSoundSets(AssetRegistry& registry);

/// Haptics, sound and the screen shake, honouring the pause menu's two switches.
struct FeedbackDef {
    SharedBool* audioSwitch = nullptr;
    SharedBool* vibrationSwitch = nullptr;
    /// While on, the view never shakes.
    SharedBool* reducedMotion = nullptr;
    /// Whether the pause menu is open (the music goes quiet under it).
    SharedBool* pauseMenuOpen = nullptr;
    const GameSoundSets* sounds = nullptr;
    /// The object the screen shake turns (the room camera), and the shakes' angles.
    platform::Ref<platform::SceneObject> shakeRig;
    SharedFloat* shakeStrength = nullptr;
    SharedFloat* strongerShakeStrength = nullptr;
};

/// One cue per moment the player feels.
struct FeedbackHandles {
    platform::Ref<FeedbackCue> coolItem;
    platform::Ref<FeedbackCue> lameItem;
    platform::Ref<FeedbackCue> wallHit;
    platform::Ref<FeedbackCue> levelWon;
    platform::Ref<FeedbackCue> levelLost;
    /// Every button tap.
    platform::Ref<FeedbackCue> click;
    /// The club's music, which drops after a lost level.
    platform::Ref<MusicBehaviour> music;
    /// One per star of a result card, as it lights.
    std::array<platform::Ref<FeedbackCue>, 3> stars;
};

/// "Feedback", and the screen shake on the shake rig. A cool entry is a light tick; a lame one
/// thumps and nudges the view; a wall hit shakes it.
FeedbackHandles BuildFeedback(platform::Scene& scene, const FeedbackDef& def);

}  // namespace app
