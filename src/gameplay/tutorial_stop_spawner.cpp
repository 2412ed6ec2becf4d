/*
 * Turns the stop records of the current level's data into trigger objects under the level
 * instance, then raises the signal that shows the overlay. The public entry looks up the instance
 * and its data and does nothing when either is missing. The private step builds the objects within
 * one build scope and copies the component's own references into each stop, so those must be set
 * before the call.
 */
#include "gameplay/tutorial_stop_spawner.h"

#include "gameplay/tutorial_stop.h"
#include "level_content/level_data.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

// stopBegan is not in this list, so it may still be null when it is handed to the stops.
platform::RequiredReferences TutorialStopSpawner::Required() const {
    using platform::Require;
    return {Require("currentLevelObject", currentLevelObject),
            Require("stopTime", stopTime),
            Require("playerSpeed", playerSpeed),
            Require("coolnessBar", coolnessBar),
            Require("textHolder", textHolder),
            Require("handController", handController),
            Require("showTutorial", showTutorial)};
}

void TutorialStopSpawner::SpawnStopsOfCurrentLevel() {
    platform::SceneObject* instance = currentLevelObject->Get();
    const LevelData* data = instance ? instance->GetComponent<LevelData>() : nullptr;
    // Data can only come from an instance, so instance is known to be non-null past this line.
    if (!data || data->tutorialStops.empty()) return;
    platform::Scene& scene = instance->GetScene();
    SpawnStops(scene, *instance, *data);
    // Made after the layout: their triggers join the physics in the coming step.
    instance->GetWorld().Physics().ReserveForColliders();
}

void TutorialStopSpawner::SpawnStops(platform::Scene& scene, platform::SceneObject& instance,
                                     const LevelData& data) {
    // The stops come to life after the overlay has been told to show.
    platform::Scene::BuildScope build(scene);
    for (const TutorialStopRecord& record : data.tutorialStops) {
        platform::SceneObject& stopObject =
            scene.CreateObject("TutorialStop", &instance.GetTransform());
        // A world position, so record.z counts along the world's z axis wherever the level
        // instance stands.
        stopObject.GetTransform().SetPosition({0.0f, 0.0f, record.z});
        auto& trigger = stopObject.AddComponent<platform::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {kTriggerWidth, kTriggerHeight, kTriggerDepth};
        // Centred at 1 with a height of 4, the box reaches from y -1 to y 3 in the stop's own
        // space.
        trigger.center = {0.0f, 1.0f, 0.0f};
        auto& stop = stopObject.AddComponent<TutorialStop>();
        stop.stopTime = stopTime;
        stop.coolnessBar = coolnessBar;
        stop.textHolder = textHolder;
        stop.text = record.text;
        stop.playerMovementSpeed = playerSpeed;
        stop.handController = handController;
        stop.onStopBegan = stopBegan;
    }
    // The build scope is still open here and closes on return, which gives the order promised
    // above.
    showTutorial->Raise();
}
