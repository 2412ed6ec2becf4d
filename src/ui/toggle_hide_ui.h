#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

/// Shows or hides a set of interface elements with one switch. An element that is this
/// component's own object stays active and turns transparent instead (its image and its first
/// text label), so the switch itself stays where it is.
class ToggleHideUI : public platform::Component {
public:
    /// Designer-set: the elements switched; may include the own object, which then needs an
    /// Image and a TextLabel on it or below it.
    std::vector<platform::Ref<platform::SceneObject>> images;
    /// True shown, false hidden. Nothing is touched before the first Toggle or SetState.
    bool state = true;

    /// Flips the state and applies it.
    void Toggle();
    /// Stores the argument as the state and applies it: true shows, false hides (despite the
    /// name of the argument).
    void SetState(bool isHidden);

private:
    void Apply();
    /// Sets the active flag of `item` and of every descendant to `state`.
    void _Toggle(platform::SceneObject& item);
};
