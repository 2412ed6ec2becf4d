#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween_service.h"

class PlayerMovement;

/// The door's last moves of a run: once the track has ended it glides on into the club over
/// `seconds`, so the player sees it arrive while the camera swings to the end view, and only
/// then hides (PlayerMovement::HideDoor). On the door's object.
class DoorEntrance : public platform::Component {
public:
    /// The door to hide at the end. Required.
    platform::Ref<PlayerMovement> door;
    /// How far along the track it glides, world units, and for how long, seconds.
    float distance = 6.0f;
    float seconds = 1.2f;

    void Enter();
    /// Ends a glide still under way where it is, without hiding the door (a new run starts).
    void Stop();
    bool IsEntering() const { return glide_.IsActive(); }

private:
    platform::Tween glide_;
};
