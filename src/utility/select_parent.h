#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

/// An editor aid: names the object to select instead of this one. No behaviour in the game.
class SelectParent : public platform::Component {
public:
    platform::Ref<platform::SceneObject> targetSelection;
};
