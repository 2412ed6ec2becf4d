#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace platform {
class Animator;
class MeshRenderer;
class Mesh;
class SceneObject;
}  // namespace platform

class DanceFloorPulse;

// The scenery of the composed game, hung on the scene objects the composition root builds.
namespace app {

/// A child of `parent` drawing `mesh` with a white material of the lit shader, or of the unlit
/// one for things that glow (the mesh's vertex colours give the look).
platform::MeshRenderer& Scenery(platform::SceneObject& parent, const char* name,
                                std::shared_ptr<const platform::Mesh> mesh, bool glows = false,
                                const glm::vec3& position = glm::vec3(0.0f),
                                const glm::vec3& eulerDegrees = glm::vec3(0.0f));

struct DoorLookSize {
    /// Half the opening between the posts, and the length of the rope line on each side.
    float openingHalfWidth = 0.8f;
    float wallWidth = 1.5f;
    float height = 2.2f;
};

/// The door frame's rig and its look under `frame`: the rig root turned about the vertical so
/// that the four joints, at the local positions DoorFrameController::Resize gives them, land on
/// the corners of the opening (bottom-left at +x, bottom-right below it at -x, each top joint
/// above its post). The posts and rope lines hang on the bottom joints, the lintel and the neon
/// sign on the top-left joint and the open door leaf on the bottom-right joint, so a resize
/// moves them with the joints.
void BuildDoorLook(platform::SceneObject& frame, const DoorLookSize& size);

/// Seconds the camera takes to blend from the play view to the end view.
inline constexpr float kEndViewBlendSeconds = 0.8f;

/// Members of the club's crowd, in two rows in front of the stage.
inline constexpr int kCrowdSize = 10;

/// Places crowd member `index` (0 .. kCrowdSize - 1; -1 for the stage dancer, who stands on the
/// stage) and dresses it as a cool person posed by `animator`, facing the end view.
void DressCrowdMember(platform::SceneObject& member, int index,
                      platform::Ref<platform::Animator> animator);

/// The club's room where the track ends, as children of `endTrack`: its floor from the end of
/// the street (the carpet running on over it) and its back wall. In place from the start.
void BuildClubFacade(platform::SceneObject& endTrack, float carpetWidth);

/// The inside of the club around the crowd, as children of `crowd`: the pulsing dance floor
/// (returned, so the outcome can set its mood) and the side walls with neon.
DanceFloorPulse& BuildClubInterior(platform::SceneObject& crowd);

/// The chapters' decoration of the club, as children of `crowd`, hidden until a chapter shows
/// it: "DiscoBall" (a turning mirror ball) and "Lamps" (pendant lamps, white until a chapter
/// colours them).
void BuildClubDecoration(platform::SceneObject& crowd);

/// The stage of the club under the stage dancer's spot, as a child of `crowd`.
void BuildStage(platform::SceneObject& crowd);

}  // namespace app
