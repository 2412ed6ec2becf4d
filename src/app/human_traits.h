#pragma once

namespace app {

/// What makes the human-like built-in player a person rather than a machine.
struct HumanTraits {
    /// Seconds between the eye seeing something and the finger answering it.
    float reactionSeconds = 0.25f;
    /// How far off a person's aim is when it first aims, world units (about one standard
    /// deviation); the finger corrects it over the next half second.
    float aimSpread = 0.2f;
    /// Chance that an item is misjudged when first noticed: taken for the opposite kind, or
    /// overlooked.
    float misjudgeChance = 0.03f;
    /// How fast a finger carries the door sideways, world units per second.
    float handSpeed = 20.0f;
};

/// The traits of the human-like player a run's options ask for (--reaction).
struct Options;
HumanTraits HumanTraitsOf(const Options& options);

}  // namespace app
