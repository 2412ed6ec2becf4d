#pragma once

#include "platform/core/component.h"
#include "shared/signal.h"

namespace platform {
class Collider;
}

/// At the end of the track: when the door's own collider (tagged "Player") arrives, it stops
/// the door and raises the end-of-run signal.
class EndTrackDetection : public platform::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    /// The end-of-run signal that starts the level's ending.
    Signal* endAnimation = nullptr;

    void OnTriggerEntered(platform::Collider& other) override;
};
