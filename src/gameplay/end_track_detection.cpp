#include "gameplay/end_track_detection.h"

#include "gameplay/player_movement.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void EndTrackDetection::OnTriggerEntered(platform::Collider& other) {
    // Only the tag on the entering collider's own object counts, not its parent's.
    if (!other.GetObject().CompareTag(kPlayerTag)) return;
    if (auto* door = other.GetObject().GetComponentInParent<PlayerMovement>()) door->StopMovement();
    if (endAnimation) endAnimation->Raise();
}
