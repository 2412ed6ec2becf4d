#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/easing.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "shared/signal.h"

/// Sets one named float as one renderer's value of it (Renderer::SetFloat: its own value where
/// it has one, else its own material), at once or by a tween, for binding.
class MaterialFloatPropertySetter : public platform::Component {
public:
    std::string propertyName;
    /// Seconds of a tweened change.
    float duration = 1.0f;
    /// Easing of a tweened change; the tween service's default when unset.
    std::optional<platform::Ease> ease;
    platform::Ref<platform::Renderer> renderer;
    /// Invoked when a tweened change ends.
    BoundEvent onComplete;

    /// Nothing without a renderer.
    void SetFloat(float value);
    /// Tweens from the present value to `toValue`; a tween already running on the property
    /// keeps running. Nothing without a renderer.
    void SetFloatTween(float toValue);
};
