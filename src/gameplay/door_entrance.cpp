/*
 * Enter starts a glide from the door's present position and keeps its handle in `glide_`, through
 * which Stop can end it early.
 */
#include "gameplay/door_entrance.h"

#include "gameplay/player_movement.h"
#include "platform/transform.h"
#include "platform/tween_service.h"
#include "platform/world.h"

void DoorEntrance::Enter() {
    PlayerMovement* movement = door.Get();
    if (!movement) return;
    platform::Transform& transform = movement->GetTransform();
    const platform::Ref<PlayerMovement> target(*movement);
    // A repeated Enter ends the earlier glide first, so two tweens never move the door together.
    glide_.Kill();
    glide_ =
        GetWorld()
            .Tweens()
            .Move(*this, transform, transform.Position() + glm::vec3(0.0f, 0.0f, distance), seconds)
            .OnComplete([target] {
                // The reference is resolved again here because the door may be gone by the time
                // the glide ends.
                if (auto* moving = target.Get()) moving->HideDoor();
            });
}

void DoorEntrance::Stop() {
    glide_.Kill();
}
