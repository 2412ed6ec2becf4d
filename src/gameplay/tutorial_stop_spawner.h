#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class LevelData;
namespace platform {
class Scene;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace platform

class SharedFloat;
class SharedObject;
class Signal;
class TutorialHandController;

/// Gives the current level its tutorial stops when its run starts: one trigger across the track
/// per stop of the level's data, under the level instance (so they go with it). A level with
/// stops then opens with the tutorial overlay, until the player's first tap.
class TutorialStopSpawner : public platform::Component {
public:
    /// Size of the trigger that spans the track at a stop.
    static constexpr float kTriggerWidth = 20.0f;
    static constexpr float kTriggerHeight = 4.0f;
    static constexpr float kTriggerDepth = 0.5f;

    // Required: what every stop of a level points at.
    SharedObject* currentLevelObject = nullptr;
    SharedFloat* stopTime = nullptr;
    SharedFloat* playerSpeed = nullptr;
    platform::Ref<platform::Transform> coolnessBar;
    platform::Ref<platform::TextLabel> textHolder;
    platform::Ref<TutorialHandController> handController;
    /// Raised after a level's stops are placed, to show the overlay. Required.
    Signal* showTutorial = nullptr;
    /// Handed to every stop, which raises it as it halts the door.
    Signal* stopBegan = nullptr;

    platform::RequiredReferences Required() const override;

    /// Places the stops of the current level; nothing for a level without any.
    void SpawnStopsOfCurrentLevel();

private:
    void SpawnStops(platform::Scene& scene, platform::SceneObject& instance, const LevelData& data);
};
