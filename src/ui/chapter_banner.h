#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class TextLabel;
}

/// A short banner over the track at the start of a level that opens a chapter ("Chapter 2: The
/// crowd"): it fades in, holds and fades out on game time (it waits under the pause menu). The
/// text is given when the level loads, so nothing is made while the level plays.
class ChapterBanner : public platform::Component {
public:
    /// After the start, so the screen has faded in from black first.
    static constexpr float kDelaySeconds = 0.9f;
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.7f;

    /// The banner's text, hidden (inactive) between banners. Required.
    platform::Ref<platform::TextLabel> label;

    platform::RequiredReferences Required() const override;
    void OnUpdate() override;

    /// The text of the level that has loaded (empty when the level opens no chapter); a banner
    /// still showing goes.
    void SetText(std::string text);
    /// Gameplay starts: the banner shows when the level has a text.
    void Show();
    /// The run ends or another level loads: the banner goes at once.
    void Hide();

    const std::string& Text() const { return text_; }
    bool IsShowing() const { return seconds_ >= 0.0f; }
    /// The banner's opacity now: 0 when hidden.
    float Opacity() const;

    /// "Chapter N: Name", N counted from 1.
    static std::string ChapterText(int chapterIndex, const std::string& name);

private:
    std::string text_;
    float seconds_ = -1.0f;
};
