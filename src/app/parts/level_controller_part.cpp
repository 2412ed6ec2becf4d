/*
 * Joins the level controller and the level reset on one object and gives them the scene parts they
 * work on. Those parts arrive as references in the definition, so the track, door, cameras and
 * crowd have to be built earlier.
 */
#include "app/parts/level_controller_part.h"

#include "game_flow/level_controller.h"
#include "game_flow/level_reset.h"
#include "platform/core/scene.h"

namespace app {

LevelControllerHandles BuildLevelController(platform::Scene& scene, const LevelControllerDef& def) {
    platform::SceneObject& object = scene.CreateObject("LevelController");
    auto& controller = object.AddComponent<LevelController>();
    controller.trackPlacer = def.trackPlacer;
    controller.roomParent = def.roomParent;
    controller.instantiatedObject = def.currentLevelObject;
    // Mind the two meanings of door: here it is the opening (DoorDetection), while reset.door
    // below is the moving door (PlayerMovement) and the opening goes to reset.doorOpening.
    controller.door = def.doorOpening;
    controller.followCamera = def.roomCamera;
    controller.totalCoolness = def.totalCoolness;
    controller.twoStarShare = def.twoStarShare;
    controller.threeStarShare = def.threeStarShare;
    controller.defaultStars = def.defaultStars;
    controller.showTutorial = def.showTutorial;
    controller.reloadLevel = def.reloadLevel;
    controller.nextLevel = def.nextLevel;
    auto& reset = object.AddComponent<LevelReset>();
    reset.roomRig = def.roomRig;
    reset.door = def.door;
    reset.doorOpening = def.doorOpening;
    reset.endCameraFollow = def.endCameraFollow;
    reset.endCamera = def.endCamera;
    reset.crowd = def.crowd;
    return {controller, reset};
}

}  // namespace app
