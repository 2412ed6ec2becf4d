/*
 * Creates the "Input" object, gives its InputManager the two drag settings and returns a handle to
 * it.
 */
#include "app/parts/input_part.h"

#include "gameplay/input_manager.h"
#include "platform/core/scene.h"

namespace app {

InputHandles BuildInput(platform::Scene& scene, const InputDef& def) {
    auto& input = scene.CreateObject("Input").AddComponent<InputManager>();
    input.joySens = def.joySens;
    input.sidesLimit = def.sidesLimit;
    return {input};
}

}  // namespace app
