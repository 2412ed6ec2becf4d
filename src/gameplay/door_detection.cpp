#include "gameplay/door_detection.h"

#include "level_content/item.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

void DoorDetection::OnStart() {
    ResetScore();
}

void DoorDetection::ResetScore() {
    coolness->SetValue(0);
}

platform::SceneObject* DoorDetection::EnteringItem(const platform::Collider& other) {
    // A collider that is already off was scored here or met a wall in the same step: an item
    // counts at most once, and never after a wall took it.
    if (!other.IsActiveAndEnabled()) return nullptr;
    platform::Transform* parent = other.GetTransform().Parent();
    if (!parent) return nullptr;
    platform::SceneObject& root = parent->GetObject();
    if (!root.CompareTag(kCharacterTag) && !root.CompareTag(kPropTag)) return nullptr;
    return &root;
}

void DoorDetection::OnTriggerEntered(platform::Collider& other) {
    platform::SceneObject* item = EnteringItem(other);
    if (!item) return;
    // Off first, so that the item triggers nothing further.
    other.SetEnabled(false);
    AnalyseItem(*item);
}

void DoorDetection::AnalyseItem(platform::SceneObject& item) {
    const Item* data = item.GetComponent<Item>();
    if (!data) return;
    const int value = data->CoolnessValue();
    const int total = totalCoolness->Value();
    const int sum = value + coolness->Value();
    coolness->SetValue(sum < 0 ? 0 : (sum > total ? total : sum));
    Signal* signal = value >= 1 ? onCoolItemEnter : onLameItemEnter;
    if (signal) signal->Raise();
    PlayParticles(value);
    OnCharacterEnterDoor.Invoke(item);
}

void DoorDetection::PlayParticles(int value) {
    const platform::Ref<platform::ParticleSystem>& burst = value >= 1 ? coolEnter : lameEnter;
    if (platform::ParticleSystem* system = burst.Get()) system->Play();
}
