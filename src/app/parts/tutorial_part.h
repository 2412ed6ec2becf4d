#pragma once

#include "platform/core/object.h"

class SharedBool;
class SharedFloat;
class SharedObject;
class Signal;
class TutorialController;
class TutorialStopSpawner;
namespace platform {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform
namespace Varnock::VUI::Shared {
class TutorialManager;
class TutorialType;
}  // namespace Varnock::VUI::Shared

namespace app {

/// The tutorial: the overlay (a looping flip-book and its text until the next tap), and the
/// stops of a tutorial level with their text and the hand that points at a character.
struct TutorialDef {
    platform::Ref<platform::SceneObject> hud;
    Varnock::VUI::Shared::TutorialType* swipe = nullptr;
    SharedFloat* overlaySpeed = nullptr;
    SharedBool* showOverlayText = nullptr;
    Signal* showTutorialEvent = nullptr;
    Signal* hideTutorialEvent = nullptr;
    /// What the stops need: the level instance they go under, how long they halt the door,
    /// the door's speed, the bar they hide and the items the hand points at.
    SharedObject* currentLevelObject = nullptr;
    SharedFloat* stopTime = nullptr;
    SharedFloat* playerSpeed = nullptr;
    platform::Ref<platform::Transform> coolnessBar;
    platform::Ref<platform::Transform> itemParent;
    /// The hand points at the nearest character ahead of the door.
    platform::Ref<platform::Transform> door;
    /// Raised by each stop as it halts the door.
    Signal* stopBegan = nullptr;
    /// Raised once a level's stops are placed.
    Signal* showTutorial = nullptr;
};

struct TutorialHandles {
    platform::Ref<TutorialController> controller;
    platform::Ref<Varnock::VUI::Shared::TutorialManager> overlay;
    platform::Ref<TutorialStopSpawner> stops;
};

/// "TutorialOverlay", "TutorialTextBox", "TutorialStopText" and "TutorialHand" under the HUD,
/// and the "Tutorial" object with the controller and the stop spawner.
TutorialHandles BuildTutorial(platform::Scene& scene, const TutorialDef& def);

}  // namespace app
