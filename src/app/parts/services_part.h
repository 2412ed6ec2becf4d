#pragma once

#include "platform/core/object.h"

class SharedInt;
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform
namespace Varnock {
class TamoAdapter;
}

namespace app {

/// The outside services: analytics per level, and the social SDK started once per run.
struct ServicesDef {
    /// The object the analytics adapter sits on (the game manager's).
    platform::Ref<platform::SceneObject> analyticsHost;
    SharedInt* levelsPlayed = nullptr;
};

struct ServicesHandles {
    platform::Ref<Varnock::TamoAdapter> analytics;
};

/// The analytics adapter on its host, and "SocialSdk".
ServicesHandles BuildServices(platform::Scene& scene, const ServicesDef& def);

}  // namespace app
