/*
 * Turns score changes into short-lived labels drawn from a fixed ring of slots. BeginRun takes the
 * baseline score, ShowChange writes the difference into the next slot and has Place find its
 * starting point, and OnUpdate then ages each active slot until it expires. A slot's `seconds`
 * doubles as its state: negative is idle, zero or more is the popup's age.
 */
#include "ui/score_popups.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"

namespace {
const glm::vec4 kGain{0.45f, 1.0f, 0.55f, 1.0f};
const glm::vec4 kLoss{1.0f, 0.35f, 0.35f, 1.0f};
}  // namespace

platform::RequiredReferences ScorePopups::Required() const {
    return {platform::Require("coolness", coolness), platform::Require("anchor", anchor)};
}

// Taking the current score as the baseline keeps the first popup from including points from before
// the run.
void ScorePopups::BeginRun() {
    running_ = true;
    last_ = coolness->Value();
}

void ScorePopups::EndRun() {
    running_ = false;
    for (std::size_t i = 0; i < kLabels; ++i) {
        popups_[i].seconds = -1.0f;
        if (platform::TextLabel* label = labels[i].Get()) label->GetObject().SetActive(false);
    }
}

void ScorePopups::ShowChange(int value) {
    const int change = value - last_;
    last_ = value;
    if (!running_ || change == 0) return;
    const std::size_t index = next_;
    // With four slots, a fifth change within 0.8 seconds takes over the oldest popup's label and
    // restarts it.
    next_ = (next_ + 1) % kLabels;
    platform::TextLabel* label = labels[index].Get();
    if (!label) return;
    // std::to_string adds no plus sign, so the sign is written apart from the magnitude: 10 to 7
    // gives "-3".
    label->text = (change > 0 ? "+" : "-") + std::to_string(change > 0 ? change : -change);
    label->color = change > 0 ? kGain : kLoss;
    label->GetObject().SetActive(true);
    ++shown_;
    popups_[index].seconds = 0.0f;
    // This start remains if Place returns early.
    popups_[index].start = {0.0f, 0.0f};
    Place(index);
}

// The anchor's screen point in the label canvas's units, from the canvas's centre.
void ScorePopups::Place(std::size_t index) {
    platform::TextLabel* label = labels[index].Get();
    platform::Camera* camera = GetScene().MainCamera();
    const platform::Transform* at = anchor.Get();
    if (!label || !camera || !at) return;
    auto* rect = label->GetObject().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = label->GetObject().GetComponentInParent<platform::Canvas>();
    const float k = canvas ? canvas->ScaleFactor() : 0.0f;
    if (!rect || k <= 0.0f) return;
    const glm::vec3 s = camera->WorldToScreenPoint(at->Position() + worldOffset);
    // Dividing by the scale factor turns pixels into canvas units: x = 810 on a 1080 pixel wide
    // view at scale 1.5 gives (810 - 540) / 1.5 = 180.
    popups_[index].start = {(s.x - 0.5f * static_cast<float>(camera->PixelWidth())) / k,
                            (s.y - 0.5f * static_cast<float>(camera->PixelHeight())) / k};
    rect->anchoredPosition = popups_[index].start;
}

void ScorePopups::OnUpdate() {
    const float delta = GetWorld().GetTime().deltaTime;
    for (std::size_t i = 0; i < kLabels; ++i) {
        Popup& popup = popups_[i];
        if (popup.seconds < 0.0f) continue;
        platform::TextLabel* label = labels[i].Get();
        popup.seconds += delta;
        const float t = popup.seconds / kSeconds;
        if (t >= 1.0f || !label) {
            popup.seconds = -1.0f;
            if (label) label->GetObject().SetActive(false);
            continue;
        }
        if (auto* rect = label->GetObject().GetComponent<platform::RectTransform>())
            rect->anchoredPosition = popup.start + glm::vec2(0.0f, kRise * t);
        // Full for the first half, then fading out.
        label->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        // Grows from 0.6 to full size over the first 15% of the life; t = 0.075 gives 0.8.
        const float pop = t < 0.15f ? 0.6f + 0.4f * t / 0.15f : 1.0f;
        label->GetTransform().SetLocalScale(glm::vec3(pop));
    }
}

int ScorePopups::Showing() const {
    int count = 0;
    for (const Popup& popup : popups_)
        if (popup.seconds >= 0.0f) ++count;
    return count;
}
