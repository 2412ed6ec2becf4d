/*
 * Assembles the door as one root object that carries the movement and the physics body, with the
 * visible frame, the opening, two walls and the player's collider hung under it. The opening and
 * the walls are separate triggers, each with its own detection component, so catching an item and
 * hitting a wall raise different events. DefaultDoorDef fills in the start position and the two
 * widths, and BuildDoor turns a finished def into objects.
 */
#include "app/parts/door_part.h"

#include "app/scene_building.h"
#include "effects/particle_controller.h"
#include "gameplay/door_detection.h"
#include "gameplay/door_frame_controller.h"
#include "gameplay/player_movement.h"
#include "gameplay/wall_detection.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

#include "app/club_look.h"

namespace app {
namespace {

using platform::Ref;
using platform::SceneObject;

// The frame the player sees: its jointed rig with the club door's look hung on it.
void BuildFrame(SceneObject& door, const DoorDef& def) {
    SceneObject& frame = Child(door, "DoorFrame");
    auto& frameController = frame.AddComponent<DoorFrameController>();
    // The def holds half the opening, the controller takes all of it: a half width of 0.6 gives
    // 1.2.
    frameController.Width = 2.0f * def.openingHalfWidth;
    frameController.Height = def.height;
    BuildDoorLook(frame, {def.openingHalfWidth, def.wallWidth, def.height});
    // Resize comes last, when both measures are set and the look already hangs on the frame.
    frameController.Resize();
}

DoorDetection& BuildOpening(SceneObject& door, const DoorDef& def) {
    SceneObject& opening = Child(door, "Opening");
    // Two units high and centred at 1, the trigger stands on the door's base; def.height shapes
    // the frame alone.
    AddTrigger(opening, {2.0f * def.openingHalfWidth, 2.0f, 0.4f}, {0.0f, 1.0f, 0.0f});
    auto& detection = opening.AddComponent<DoorDetection>();
    detection.coolness = def.coolness;
    detection.totalCoolness = def.totalCoolness;
    detection.onCoolItemEnter = def.onCoolItemEnter;
    detection.onLameItemEnter = def.onLameItemEnter;
    detection.coolEnter = Ref<platform::ParticleSystem>(
        AddBurst(Child(opening, "CoolBurst"), 24, {1.0f, 0.85f, 0.2f, 1.0f}, 3.0f));
    detection.lameEnter = Ref<platform::ParticleSystem>(
        AddBurst(Child(opening, "LameBurst"), 16, {0.4f, 0.45f, 0.5f, 1.0f}, 1.5f));
    return detection;
}

void BuildWalls(SceneObject& door, const DoorDef& def) {
    // Made once, outside the loop, so both walls share one effect template.
    const auto disappear = platform::MakeTemplate("FxDisappear", [](SceneObject& root) {
        auto& particles = AddBurst(root, 20, {0.8f, 0.8f, 0.9f, 1.0f}, 2.0f);
        root.AddComponent<ParticleController>().particles =
            Ref<platform::ParticleSystem>(particles);
    });
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& wall = Child(door, side < 0 ? "LeftWall" : "RightWall");
        // The centre lies half a wall beyond the opening's edge, so wall and opening meet without
        // overlapping. With a half opening of 0.6 and a wall of 0.4 it is 0.8, and the right wall
        // spans 0.6 to 1.0.
        AddTrigger(wall, {def.wallWidth, 2.0f, 0.4f},
                   {side * (def.openingHalfWidth + 0.5f * def.wallWidth), 1.0f, 0.0f});
        auto& wallDetection = wall.AddComponent<WallDetection>();
        wallDetection.fxDisappear = disappear;
        wallDetection.onHitWall = def.onHitWall;
    }
}

}  // namespace

DoorDef DefaultDoorDef(float openingHalfWidth, float wallWidth) {
    DoorDef def;
    def.startPosition = PlayerMovement::kRestartPosition;
    def.openingHalfWidth = openingHalfWidth;
    def.wallWidth = wallWidth;
    return def;
}

DoorHandles BuildDoor(platform::Scene& scene, const DoorDef& def) {
    SceneObject& door = scene.CreateObject("Door");
    door.GetTransform().SetPosition(def.startPosition);
    auto& movement = door.AddComponent<PlayerMovement>();
    movement.playerSpeed = def.playerSpeed;
    movement.trackLimits = def.trackLimits;
    auto& body = door.AddComponent<platform::Rigidbody>();
    // A kinematic body takes part in contacts but isn't pushed by forces, which leaves the door's
    // position to code.
    body.isKinematic = true;
    body.useGravity = false;
    BuildFrame(door, def);
    DoorDetection& opening = BuildOpening(door, def);
    BuildWalls(door, def);
    SceneObject& playerCollider = Child(door, "PlayerCollider");
    playerCollider.SetTag("Player");
    AddTrigger(playerCollider, {0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.0f});
    return {door, movement, opening};
}

}  // namespace app
