#pragma once

#include "platform/component.h"
#include "platform/object.h"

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
    bool IsEntering() const { return entering_; }

private:
    bool entering_ = false;
};
