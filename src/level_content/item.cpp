/*
 * Takes an item through its time in play: its collider is switched off, its main object hidden or
 * shown, its renderers tweened into a club look, and at the end it is recycled or destroyed. The
 * look lives in one strength value and one flag, which ResetForReuse clears. StopForIdle has to
 * end the tweens before that, since one still running would write the look back.
 */
#include "level_content/item.h"

#include "effects/body_pose.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween_service.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/world.h"

platform::RequiredReferences Item::Required() const {
    using platform::Require;
    return {Require("coolness", coolness)};
}

void Item::DeactivateCollider() {
    platform::Collider* target = collider.Get();
    if (!target) return;
    target->SetEnabled(false);
    // Looked up on the collider's own object, because the `body` reference is optional and may be
    // unset.
    if (auto* rigidbody = target->GetObject().GetComponent<platform::Rigidbody>())
        rigidbody->isKinematic = true;
}

void Item::ActivateIcon() {
    if (platform::SceneObject* shown = mainObject.Get()) shown->SetActive(false);
}

void Item::ActivateMainObject() {
    if (platform::SceneObject* shown = mainObject.Get()) shown->SetActive(true);
}

void Item::HideFurniture() {
    if (platform::SceneObject* shown = mainObject.Get()) shown->SetActive(false);
}

void Item::SetDiscoMaterial() {
    // Decided once, as the tween starts: 1 or more drives the disco look; 0, a negative value or
    // no coolness drives desaturation.
    const bool cool = CoolnessValue() >= 1;
    // The callbacks hold a Ref and test it, not `this`, so a tween that outlasts the item does
    // nothing.
    const platform::Ref<Item> self(*this);
    GetWorld().Tweens().To(
        *this, [self] { return self ? self->GetDiscoMaterialValue() : 0.0f; },
        [self, cool](float value) {
            if (Item* item = self.Get())
                cool ? item->SetDiscoLevel(value) : item->SetDesaturateLevel(value);
        },
        1.0f, kDiscoTweenSeconds);
}

void Item::SetDiscoLevel(float value) {
    static const int kDisco = platform::PropertyId(kDiscoLevelProperty);
    SetLookLevel(kDisco, value);
}

void Item::SetDesaturateLevel(float value) {
    static const int kDesaturate = platform::PropertyId(kDesaturateProperty);
    SetLookLevel(kDesaturate, value);
}

void Item::SetLookLevel(int propertyId, float value) {
    // Kept so that a later tween goes on from here: a look stopped at 0.4 runs from 0.4 to 1.
    _discoMaterialValue = value;
    _lookApplied = true;
    for (const auto& ref : meshRenderers)
        if (platform::Renderer* renderer = ref.Get()) renderer->SetInstanceFloat(propertyId, value);
}

void Item::Retire() {
    // `recycler` is a raw pointer, so it is called only while its owner still resolves.
    if (recycler && recyclerOwner.Get() && madeFrom) {
        recycler->Recycle(*this);
        return;
    }
    GetScene().Destroy(GetObject());
}

void Item::StopForIdle() {
    // Every tween the item started (each SetDiscoMaterial starts one, and a second may still
    // run beside the first); the room's walk belongs to the room.
    GetWorld().Tweens().KillAll(*this);
}

void Item::ResetForReuse() {
    _discoMaterialValue = 0.0f;
    if (_lookApplied) {
        _lookApplied = false;
        for (const auto& ref : meshRenderers)
            if (platform::Renderer* renderer = ref.Get()) renderer->ClearInstanceFloats();
    }
    if (platform::Collider* target = collider.Get()) {
        target->SetEnabled(true);
        platform::Rigidbody* rigid = body.Get();
        if (!rigid) rigid = target->GetObject().GetComponent<platform::Rigidbody>();
        // Written only when changed: a write wakes the body for a step.
        if (rigid && rigid->isKinematic) rigid->isKinematic = false;
        if (rigid && rigid->velocity.Value() != glm::vec3(0.0f)) rigid->velocity = glm::vec3(0.0f);
    }
    ActivateMainObject();
    if (platform::Transform* marker = indicator.Get()) marker->SetLocalScale(glm::vec3(1.0f));
    if (platform::Animator* playing = animator.Get()) playing->Rebind();
    // A body asleep out of sight where it stood is laid out somewhere else now.
    if (BodyPose* person = pose.Get()) person->WakeUp();
}
