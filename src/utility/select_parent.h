#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"

/// An editor aid: names the object to select instead of this one. No behaviour in the game.
class SelectParent : public platform::Component {
public:
    platform::Ref<platform::SceneObject> targetSelection;
};
