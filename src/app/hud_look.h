#pragma once

#include "shared/shared_variable.h"

namespace platform {
class SceneObject;
}

// Parts of the interface that read the game's state: the bar's goal and number.
namespace app {

/// On the coolness bar `bar`: a gold marker with a star at the win share `winShare` (0..1 along
/// the bar) and, right of the bar, the share reached so far in percent.
void AddBarGoalAndReadout(platform::SceneObject& bar, float winShare, SharedInt* coolness,
                          SharedInt* totalCoolness);

}  // namespace app
