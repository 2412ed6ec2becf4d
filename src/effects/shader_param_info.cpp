/*
 * Adds a step and clamps by magnitude: 0.9 plus 0.2 towards 1 gives 1.
 */
#include "effects/shader_param_info.h"

#include <cmath>

namespace Varnock {

void ShaderParamFloat::Update(float value) {
    const float next = currentValue + value;
    currentValue = std::abs(next) > std::abs(finalValue) ? finalValue : next;
}

}  // namespace Varnock
