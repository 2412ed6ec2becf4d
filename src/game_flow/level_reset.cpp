#include "game_flow/level_reset.h"

#include "gameplay/camera_follow.h"
#include "gameplay/crowd_controller.h"
#include "gameplay/door_detection.h"
#include "gameplay/end_camera_switch.h"
#include "gameplay/player_movement.h"
#include "level_content/room_follow.h"

platform::RequiredReferences LevelReset::Required() const {
    using platform::Require;
    return {Require("roomRig", roomRig),         Require("door", door),
            Require("doorOpening", doorOpening), Require("endCameraFollow", endCameraFollow),
            Require("endCamera", endCamera),     Require("crowd", crowd)};
}

void LevelReset::ResetForNewRun() {
    // A restart in the middle of a run leaves the drag listeners registered; stop first.
    door->StopMovement();
    door->Restart();
    // The door's body was hidden at the end of the previous run.
    door->ShowDoor();
    // After the door: the room rig snaps to its place behind the restarted door.
    roomRig->Restart();
    endCameraFollow->Clear();
    endCameraFollow->StartFollowingTarget();
    endCamera->StandBy();
    crowd->ResetCrowd();
    doorOpening->ResetScore();
}
