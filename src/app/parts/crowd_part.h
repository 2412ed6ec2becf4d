#pragma once

#include "platform/core/object.h"

class ConstFloat;
class CrowdController;
class SharedInt;
namespace platform {
class SceneObject;
}

class DanceFloorPulse;

namespace app {

/// The club's crowd and stage dancer at the end of the track, under a confetti burst.
struct CrowdDef {
    platform::Ref<platform::SceneObject> endTrack;
    int members = 6;
    ConstFloat* winFilterPercentage = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
};

struct CrowdHandles {
    platform::Ref<CrowdController> crowd;
    /// The club's lit floor, which takes the run's mood.
    platform::Ref<DanceFloorPulse> danceFloor;
};

/// "Crowd" under the end of the track.
CrowdHandles BuildCrowd(const CrowdDef& def);

}  // namespace app
