#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace platform {
class Collider;
class ParticleSystem;
class SceneObject;
}  // namespace platform

/// On the door's opening trigger. Every character or prop that passes through is scored once:
/// its coolness is added to the run's score (kept within 0 .. the level's total), a cool or lame
/// signal and burst mark the outcome, and the item is handed on through OnCharacterEnterDoor
/// (the club room listens there).
///
/// An item is the root object tagged "Character" or "Prop" with an Item component; the collider
/// that enters is on a direct child of that root.
class DoorDetection : public platform::Component {
public:
    static constexpr const char* kCharacterTag = "Character";
    static constexpr const char* kPropTag = "Prop";

    /// The run's score; 0 on the first frame and after ResetScore. Required.
    SharedInt* coolness = nullptr;
    /// The level's total coolness: the score's upper bound. Required.
    SharedInt* totalCoolness = nullptr;
    /// Raised for an item of coolness 1 or more.
    Signal* onCoolItemEnter = nullptr;
    /// Raised for an item of coolness 0 or less.
    Signal* onLameItemEnter = nullptr;
    /// Called with the item's root object after it was scored, characters and props alike.
    CallbackList<platform::SceneObject&> OnCharacterEnterDoor;
    platform::Ref<platform::ParticleSystem> lameEnter;
    platform::Ref<platform::ParticleSystem> coolEnter;

    platform::RequiredReferences Required() const override {
        return {platform::Require("coolness", coolness),
                platform::Require("totalCoolness", totalCoolness)};
    }

    void OnStart() override;
    void OnTriggerEntered(platform::Collider& other) override;

    /// The item whose collider `other` is: the collider's parent object when that is tagged
    /// "Character" or "Prop"; null for anything else, and for a collider already off (scored
    /// by the door or taken by a wall in the same step).
    static platform::SceneObject* EnteringItem(const platform::Collider& other);

    /// Sets the run's score back to 0, notifying its listeners. Bound to the reset before each
    /// level, since a door that lives across levels starts only once.
    void ResetScore();

private:
    void AnalyseItem(platform::SceneObject& item);
    void PlayParticles(int value);
};
