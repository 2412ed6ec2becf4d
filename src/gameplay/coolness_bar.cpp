#include "gameplay/coolness_bar.h"

#include <algorithm>

#include "gameplay/coolness_share.h"
#include "platform/animation/tween_service.h"
#include "platform/core/easing.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/world.h"

void CoolnessBar::OnStart() {
    _currentFill = 0.0f;
    _targetFill = 0.0f;
}

void CoolnessBar::ShowBar() {
    GetWorld()
        .Tweens()
        .Scale(*this, GetTransform(), glm::vec3(1.0f), kShowSeconds)
        .SetEase(platform::Ease::OutBack);
}

void CoolnessBar::HideBar() {
    GetWorld()
        .Tweens()
        .Scale(*this, GetTransform(), glm::vec3(0.0f), kShowSeconds)
        .SetEase(platform::Ease::InBack);
}

void CoolnessBar::UpdateCoolness(int value) {
    // Without a positive total the share is undefined; an empty bar is the safe reading.
    const float previous = _targetFill;
    _targetFill = CoolnessShare(value, totalCoolness->Value());
    if (_targetFill != previous) _punchSeconds = 0.0f;
    // A running fill tween goes on: the one started last finishes last. The tweens end with
    // this component, so capturing `this` is safe.
    GetWorld().Tweens().To(
        *this, [this] { return _currentFill; }, [this](float fill) { UpdateFill(fill); },
        _targetFill, kFillSeconds);
}

void CoolnessBar::OnUpdate() {
    if (_punchSeconds < 0.0f) return;
    _punchSeconds += GetWorld().GetTime().deltaTime;
    const float t = _punchSeconds / kPunchSeconds;
    if (t >= 1.0f) {
        _punchSeconds = -1.0f;
        SetPunch(0.0f);
        return;
    }
    // Up fast, down slower: a swell that peaks at a quarter of the punch.
    SetPunch(t < 0.25f ? t / 0.25f : 1.0f - (t - 0.25f) / 0.75f);
}

void CoolnessBar::SetPunch(float swell) {
    if (platform::Image* fill = barFill.Get())
        fill->GetTransform().SetLocalScale({1.0f, 1.0f + kFillPunch * swell, 1.0f});
    if (platform::Image* holder = emojiHolder.Get())
        holder->GetTransform().SetLocalScale(glm::vec3(1.0f + kFacePunch * swell));
}

void CoolnessBar::UpdateFill(float value) {
    if (platform::Image* fill = barFill.Get()) fill->fillAmount = value;
    if (platform::Image* holder = emojiHolder.Get(); holder && !emojis.empty()) {
        const int last = static_cast<int>(emojis.size()) - 1;
        holder->sprite = emojis[std::clamp(static_cast<int>(value / kEmojiStep), 0, last)];
    }
    _currentFill = value;
}

void CoolnessBar::ShowEndPanel() {
    // The latest score decides, not the fill that may still be on its way.
    Signal* outcome = _targetFill >= filterWin->Value() ? onWin : onLose;
    if (outcome) outcome->Raise();
}
