/*
 * Puts the analytics adapter on the caller's object, which must already exist, hands it the shared
 * level number, and starts the social SDK from a separate object.
 */
#include "app/parts/services_part.h"

#include "game_flow/social_sdk_init.h"
#include "game_flow/tamo_adapter.h"
#include "platform/core/scene.h"

namespace app {

ServicesHandles BuildServices(platform::Scene& scene, const ServicesDef& def) {
    auto& analytics = def.analyticsHost->AddComponent<Varnock::TamoAdapter>();
    analytics.CurrentLevel = def.levelsPlayed;
    scene.CreateObject("SocialSdk").AddComponent<SocialSdkInit>();
    return {analytics};
}

}  // namespace app
