#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace platform {
class Image;
struct Sprite;
}  // namespace platform

/// The on-screen gauge of the run's score as a share of the level's total, with an emoji that
/// changes every fifth of the bar; at the end of the run it decides the level.
class CoolnessBar : public platform::Component {
public:
    /// Seconds the fill takes to reach a new score.
    static constexpr float kFillSeconds = 0.25f;
    /// Seconds the gauge takes to show or hide.
    static constexpr float kShowSeconds = 0.5f;
    /// Share of the bar per emoji.
    static constexpr float kEmojiStep = 0.2f;
    /// Each change of the score punches the fill and the face: they swell by these shares of
    /// their size and settle back within kPunchSeconds.
    static constexpr float kPunchSeconds = 0.22f;
    static constexpr float kFillPunch = 0.35f;
    static constexpr float kFacePunch = 0.3f;

    /// Filled image whose fraction shows the share. Required.
    platform::Ref<platform::Image> barFill;
    /// Shows the emoji of the current fifth. Required.
    platform::Ref<platform::Image> emojiHolder;
    /// Index 0 for the lowest fifth up to index 5 for a full bar: six pictures cover the bar.
    /// A shorter list shows its last picture beyond its end.
    std::vector<std::shared_ptr<const platform::Sprite>> emojis;
    /// Win threshold as a share of the total (0 .. 1). Required.
    SharedFloat* filterWin = nullptr;
    /// The level's total coolness. Required; a total of 0 or less shows an empty bar.
    SharedInt* totalCoolness = nullptr;
    Signal* onWin = nullptr;
    Signal* onLose = nullptr;

    platform::RequiredReferences Required() const override {
        return {platform::Require("filterWin", filterWin),
                platform::Require("totalCoolness", totalCoolness)};
    }

    void OnStart() override;
    void OnUpdate() override;

    /// Grows the gauge to full size (OutBack).
    void ShowBar();
    /// Shrinks the gauge away (InBack).
    void HideBar();
    /// Takes a new score (the shared score's change notification) and tweens the fill to it.
    void UpdateCoolness(int value);
    /// Raises onWin when the latest score's share reached filterWin, onLose otherwise.
    void ShowEndPanel();

    /// The share shown now.
    float CurrentFill() const { return _currentFill; }
    /// The share of the latest score.
    float TargetFill() const { return _targetFill; }
    /// Whether a punch is under way.
    bool Punching() const { return _punchSeconds >= 0.0f; }

private:
    void UpdateFill(float value);
    void SetPunch(float swell);

    float _punchSeconds = -1.0f;
    float _currentFill = 0.0f;
    float _targetFill = 0.0f;
};
