#include "gameplay/door_entrance.h"

#include "gameplay/player_movement.h"
#include "platform/transform.h"
#include "platform/tween_service.h"
#include "platform/world.h"

void DoorEntrance::Enter() {
    PlayerMovement* movement = door.Get();
    if (!movement) return;
    platform::Transform& transform = movement->GetTransform();
    entering_ = true;
    const platform::Ref<PlayerMovement> target(*movement);
    const platform::Ref<DoorEntrance> self(*this);
    GetWorld()
        .Tweens()
        .Move(*this, transform, transform.Position() + glm::vec3(0.0f, 0.0f, distance), seconds)
        .OnComplete([target, self] {
            if (auto* entrance = self.Get()) entrance->entering_ = false;
            if (auto* moving = target.Get()) moving->HideDoor();
        });
}
