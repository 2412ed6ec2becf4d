/*
 * Keeps a single instance across scene loads and reports an activation at creation and on each
 * resume, initialising the SDK first if needed.
 */
#include "game_flow/social_sdk_init.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/services/social_sdk.h"
#include "platform/world.h"

platform::Ref<SocialSdkInit> SocialSdkInit::instance;

void SocialSdkInit::OnCreate() {
    if (instance.IsValid() && instance.Get() != this) {
        GetScene().DestroyImmediate(GetObject());
        // Without this return the copy would take over instance and ask for a second activation
        // report.
        return;
    }
    instance = this;
    GetScene().MarkSurvivesLoad(GetObject());
    ActivateApp();
}

void SocialSdkInit::OnApplicationPause(bool paused) {
    if (!paused) ActivateApp();
}

void SocialSdkInit::ActivateApp() {
    platform::SocialSdk& sdk = GetWorld().Social();
    if (sdk.IsInitialized()) {
        sdk.ReportAppActivation();
        return;
    }
    // The SDK belongs to the world and holds the callback, so the SDK outlives it.
    sdk.Initialize([&sdk] { sdk.ReportAppActivation(); });
}
