#include "effects/material_float_property_setter.h"

#include "platform/animation/tween_service.h"
#include "platform/world.h"

void MaterialFloatPropertySetter::SetFloat(float value) {
    if (platform::Renderer* target = renderer.Get())
        target->GetMaterial().SetFloat(propertyName, value);
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    platform::Renderer* target = renderer.Get();
    if (!target) return;
    // The tween holds the material itself, so it stays safe if the renderer goes first.
    std::shared_ptr<platform::Material> material = target->GetMaterialPtr();
    const std::string name = propertyName;
    platform::Tween tween = GetWorld().Tweens().To(
        *this, [material, name] { return material->GetFloat(name); },
        [material, name](float value) { material->SetFloat(name, value); }, toValue, duration);
    if (ease) tween.SetEase(*ease);
    // The tween ends silently with its owner, so `this` is alive whenever this runs.
    tween.OnComplete([this] { onComplete.Invoke(); });
}
