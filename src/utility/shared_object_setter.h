#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

/// Publishes its own scene object in a SharedObject every time it is enabled.
class SharedObjectSetter : public platform::Component {
public:
    /// The variable to write (designer-set).
    SharedObject* sharedObject = nullptr;

    void OnEnable() override {
        if (sharedObject) sharedObject->SetValue(platform::Ref<platform::SceneObject>(GetObject()));
    }
};
