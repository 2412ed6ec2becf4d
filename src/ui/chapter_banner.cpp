/*
 * Drives one label's opacity from a clock, seconds_, which is negative while hidden and counts
 * game time from Show. SetText has to come before Show, because Show does nothing while the text
 * is empty.
 */
#include "ui/chapter_banner.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"

platform::RequiredReferences ChapterBanner::Required() const {
    return {platform::Require("label", label)};
}

std::string ChapterBanner::ChapterText(int chapterIndex, const std::string& name) {
    return "Chapter " + std::to_string(chapterIndex + 1) + ": " + name;
}

void ChapterBanner::SetText(std::string text) {
    // A banner still showing belongs to the level before.
    Hide();
    text_ = std::move(text);
    // The label takes the text now, at the load, not when it first shows.
    label->text = text_;
}

void ChapterBanner::Show() {
    if (text_.empty()) return;
    seconds_ = 0.0f;
    label->SetOpacity(0.0f);
    label->GetObject().SetActive(true);
}

void ChapterBanner::Hide() {
    seconds_ = -1.0f;
    label->GetObject().SetActive(false);
}

float ChapterBanner::Opacity() const {
    if (seconds_ < 0.0f) return 0.0f;
    const float shown = seconds_ - kDelaySeconds;
    // During the delay `shown` is negative and the clamp gives 0; at 1.1 s `shown` is 0.2, so the
    // opacity is 0.5.
    if (shown < kFadeInSeconds) return std::max(0.0f, shown / kFadeInSeconds);
    const float out = shown - kFadeInSeconds - kHoldSeconds;
    return out < 0.0f ? 1.0f : std::max(0.0f, 1.0f - out / kFadeOutSeconds);
}

void ChapterBanner::OnUpdate() {
    if (seconds_ < 0.0f) return;
    seconds_ += GetWorld().GetTime().deltaTime;
    // The four phases add up to 4 seconds; hiding here also stops the clock.
    if (seconds_ >= kDelaySeconds + kFadeInSeconds + kHoldSeconds + kFadeOutSeconds) {
        Hide();
        return;
    }
    label->SetOpacity(Opacity());
}
