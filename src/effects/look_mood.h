#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class FadeCamera;

/// The mood of the picture: a lost level turns it grey over `seconds` (through the fader's
/// grey), and the next run brings the colours back at once.
class LookMood : public platform::Component {
public:
    /// Required.
    platform::Ref<FadeCamera> fader;
    float seconds = 1.2f;

    platform::RequiredReferences Required() const override;
    void OnUpdate() override;

    void TurnGrey();
    void Restore();
    bool IsGrey() const { return target_ > 0.0f; }

private:
    float target_ = 0.0f;
};
