#pragma once

#include "shared/signal.h"

#include <string>

#include "gameplay/tutorial_hand_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/text_label.h"
#include "shared/shared_variable.h"

namespace platform {
class Collider;
}

/// A trigger on the track that halts the door for a while: the door's forward speed goes to 0,
/// the coolness bar shrinks away, a text shows and the hand points at the next character; after
/// `stopTime` seconds of real time (pausing the game does not lengthen it) all of it returns.
class TutorialStop : public platform::Component {
public:
    // Designer-set, all required.
    /// Length of the stop in seconds of real time, read when the door arrives.
    SharedFloat* stopTime = nullptr;
    /// The coolness gauge, hidden during the stop.
    platform::Ref<platform::Transform> coolnessBar;
    platform::Ref<platform::TextLabel> textHolder;
    /// The text shown during the stop.
    std::string text;
    /// The door's forward speed (the asset the door reads as its speed).
    SharedFloat* playerMovementSpeed = nullptr;
    platform::Ref<TutorialHandController> handController;
    /// Optional: raised as the stop begins, so the game can put away another tutorial text
    /// (the opening overlay) and only one shows at a time.
    Signal* onStopBegan = nullptr;

    static constexpr float kTweenSeconds = 0.25f;

    /// The door's collider (tagged "Player") starts the stop; anything else passes.
    void OnTriggerEntered(platform::Collider& other) override;
    /// A stop cut short by the level going away (during the stop, or while its text still
    /// fades out) still gives the door its speed back and puts the bar, the text and the hand
    /// back at once.
    void OnDestroy() override;

    bool IsStopping() const { return stopping_; }

private:
    void EndStop();

    float _storedSpeed = 0.0f;
    bool stopping_ = false;
    // After the stop, while its text fades out and the bar grows back.
    bool restoring_ = false;
};
