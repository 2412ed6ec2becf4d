/*
 * Clamps a tween's elapsed fraction: 1.3 gives 1, -0.2 gives 0.
 */
#include "platform/easing.h"

namespace platform {

float Evaluate(Ease, float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

}  // namespace platform
