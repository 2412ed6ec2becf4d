#pragma once

#include "platform/core/component.h"

/// One extra haptic handler: a rigid impact through the VibrationBehaviour on the same object
/// (which the object must carry).
class HapticHelper : public platform::Component {
public:
    void Rigid();
};
