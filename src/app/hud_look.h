#pragma once

#include "app/scene_building.h"
#include "shared/shared_variable.h"

class TextBacking;

namespace platform {
class SceneObject;
}

// Parts of the interface that read the game's state: the bar's goal and number, and the plates
// behind texts that sit on the scene.
namespace app {

/// On the coolness bar `bar`: a gold marker with a star at the win share `winShare` (0..1 along
/// the bar) and, right of the bar, the share reached so far in percent.
void AddBarGoalAndReadout(platform::SceneObject& bar, float winShare, SharedInt* coolness,
                          SharedInt* totalCoolness);

/// On the coolness bar `bar`: the marks for two and three stars (a thinner line with two and
/// three small stars over it), kept at the current level's shares.
void AddBarStarMarks(platform::SceneObject& bar, SharedFloat* twoStarShare,
                     SharedFloat* threeStarShare);

/// A dim rounded plate on `object` that shows and fades with a label; the caller sets its
/// `label`, which must be drawn after the plate (a child of `object` or a later sibling).
TextBacking& AddTextBacking(platform::SceneObject& object);
/// The same on a new element `name` under `parent` at `place`: create it before its label.
TextBacking& AddTextBacking(platform::SceneObject& parent, const char* name,
                            const Placement& place);

}  // namespace app
