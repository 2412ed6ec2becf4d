#pragma once

#include "platform/core/object.h"

class ConstFloat;
class InputManager;
namespace platform {
class Scene;
}

namespace app {

/// The one reader of the player's finger, with the drag pad's gain and half-width.
struct InputDef {
    ConstFloat* joySens = nullptr;
    ConstFloat* sidesLimit = nullptr;
};

struct InputHandles {
    platform::Ref<InputManager> input;
};

/// "Input".
InputHandles BuildInput(platform::Scene& scene, const InputDef& def);

}  // namespace app
