#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

/// Sets one named integer on one renderer's own material, for binding.
class MaterialIntPropertySetter : public platform::Component {
public:
    std::string propertyName;
    platform::Ref<platform::Renderer> renderer;

    /// Nothing without a renderer.
    void SetInt(int value) {
        if (platform::Renderer* target = renderer.Get())
            target->GetMaterial().SetInt(propertyName, value);
    }
};
