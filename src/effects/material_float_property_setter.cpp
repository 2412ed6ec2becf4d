#include "effects/material_float_property_setter.h"

#include "platform/animation/tween_service.h"
#include "platform/world.h"

void MaterialFloatPropertySetter::SetFloat(float value) {
    if (platform::Renderer* target = renderer.Get()) target->SetFloat(propertyName, value);
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    if (!renderer.Get()) return;
    // The handle answers empty once the renderer is gone, and the tween then stops writing.
    const platform::Ref<platform::Renderer> target = renderer;
    const std::string name = propertyName;
    const int id = platform::PropertyId(name);
    platform::Tween tween = GetWorld().Tweens().To(
        *this,
        [target, id] {
            const platform::Renderer* drawn = target.Get();
            return drawn ? drawn->DrawnFloat(id) : 0.0f;
        },
        [target, name](float value) {
            if (platform::Renderer* drawn = target.Get()) drawn->SetFloat(name, value);
        },
        toValue, duration);
    if (ease) tween.SetEase(*ease);
    // The tween ends silently with its owner, so `this` is alive whenever this runs.
    tween.OnComplete([this] { onComplete.Invoke(); });
}
