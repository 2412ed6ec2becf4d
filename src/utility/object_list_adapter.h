#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "shared/asset_list.h"

/// Adds scene objects to an ObjectList or removes them, for binding.
class ObjectListAdapter : public platform::Component {
public:
    /// The list to change (designer-set); without one, Add and Remove do nothing.
    ObjectList* objectList = nullptr;

    void Add(platform::SceneObject& value) {
        if (objectList) objectList->Add(ObjectEntry(value));
    }
    void Remove(platform::SceneObject& value) {
        if (objectList) objectList->Remove(ObjectEntry(value));
    }
};
