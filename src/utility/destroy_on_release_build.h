#pragma once

#include "platform/core/component.h"

/// Removes its scene object, with everything attached, from builds that are not development
/// builds, as soon as it is created.
class DestroyOnReleaseBuild : public platform::Component {
public:
    void OnCreate() override;
};
