#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

/// Makes sure the social SDK is initialised once per run and reports app activation at
/// start-up and at every return from the background. The first one created is kept across
/// scene loads; a later copy destroys its own scene object at once.
class SocialSdkInit : public platform::Component {
public:
    /// The one live instance; missing until the first is created.
    static platform::Ref<SocialSdkInit> instance;

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    void ActivateApp();
};
