/*
 * Turns the shared score, total and thresholds into the result panel's labels and stars, and keeps
 * a separate readout of the share. OnEnable restarts the reveal clock and calls Refresh, which
 * takes a snapshot of the shared values; OnUpdate then animates from that snapshot alone, so a
 * later change to them does not show until Refresh runs again.
 */
#include "ui/result_summary.h"

#include <cmath>

#include "platform/core/easing.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "shared/star_shares.h"
#include "ui/update_label_behaviour.h"

namespace {

const glm::vec4 kLitStar{1.0f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kDimStar{0.3f, 0.25f, 0.38f, 0.9f};
// A star lights at this size and settles to its own.
constexpr float kStarPopScale = 1.6f;
// The card starts at this size.
constexpr float kCardStartScale = 0.0f;

}  // namespace

float ReachedShare(int score, int total) {
    // Both are cast first, as an integer division would give 0 for a score below the total.
    return total > 0 ? static_cast<float>(score) / static_cast<float>(total) : 0.0f;
}

namespace {
int WholePercent(float share) {
    // A hair of tolerance: 0.7 stored as a float is 0.69999..., still 70%.
    return static_cast<int>(std::floor(share * 100.0f + 1e-3f));
}
}  // namespace

std::string SharePercent(float share) {
    return std::to_string(WholePercent(share)) + "%";
}

int StarsFor(float share, float winShare, float twoStars, float threeStars) {
    return StarsEarned(share, winShare, {twoStars, threeStars});
}

void ShareReadout::OnUpdate() {
    const int score = coolness ? coolness->Value() : 0;
    const int total = totalCoolness ? totalCoolness->Value() : 0;
    // The shown values start at -1, so a score and total of 0 are still written on the first
    // update.
    if (score == shownScore_ && total == shownTotal_) return;
    shownScore_ = score;
    shownTotal_ = total;
    if (platform::TextLabel* text = label.Get())
        text->text = SharePercent(ReachedShare(score, total));
}

void ResultSummary::OnEnable() {
    seconds_ = 0.0f;
    starsLit_ = 0;
    // No count-up value matches -1 at the start, so the ShowScore(0) in Refresh rewrites the label
    // with the new total even if the last reveal ended on 0.
    scoreShown_ = -1;
    Refresh();
    if (platform::Transform* panel = card.Get()) panel->SetLocalScale(glm::vec3(kCardStartScale));
}

void ResultSummary::Refresh() {
    score_ = coolness ? coolness->Value() : 0;
    total_ = totalCoolness ? totalCoolness->Value() : 0;
    const float share = ReachedShare(score_, total_);
    // Without a filterWin the win share is 0, so even a score of 0 earns the first star.
    const float win = filterWin ? filterWin->Value() : 0.0f;
    const StarShares shares;
    // With the default shares, 90 of 100 and a win share of 0.6 give 2 stars: 0.9 meets 0.85 but
    // not 1.0.
    starsShown_ = StarsFor(share, win, twoStarShare ? twoStarShare->Value() : shares.two,
                           threeStarShare ? threeStarShare->Value() : shares.three);
    // The labels are written in place: the result comes in play, where nothing allocates.
    if (platform::TextLabel* text = levelLabel.Get())
        text->SetFormatted("%s %d", Varnock::VUI::Shared::UpdateLabelBehaviour::kLevelWord,
                           levelsPlayed ? levelsPlayed->Value() : 0);
    if (platform::TextLabel* text = shareLabel.Get())
        text->SetFormatted("%d%% cool  (%d%% to win)", WholePercent(share), WholePercent(win));
    ShowScore(0);
    for (const auto& star : stars)
        if (platform::Image* image = star.Get()) {
            image->color = kDimStar;
            image->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
    if (platform::TextLabel* text = bestLabel.Get())
        text->SetFormatted("Best %d/3   Stars %d/%d", bestStars ? bestStars->Value() : 0,
                           starTotal ? starTotal->Value() : 0, mostStars);
}

void ResultSummary::ShowScore(int score) {
    if (score == scoreShown_) return;
    scoreShown_ = score;
    if (platform::TextLabel* text = scoreLabel.Get()) text->SetFormatted("%d / %d", score, total_);
}

void ResultSummary::OnUpdate() {
    seconds_ += GetWorld().GetTime().unscaledDeltaTime;
    using platform::Ease;
    using platform::Evaluate;
    if (platform::Transform* panel = card.Get()) {
        // OutBack overshoots its end value, so the card swells a little past full size before it
        // settles.
        const float grow = Evaluate(Ease::OutBack, seconds_ / kScaleInSeconds);
        panel->SetLocalScale(glm::vec3(kCardStartScale + (1.0f - kCardStartScale) * grow));
    }
    const float counted = Evaluate(Ease::OutQuad, (seconds_ - kCountStartSeconds) / kCountSeconds);
    // Rounds to the nearest whole number: halfway through a score of 15 the label shows 8.
    ShowScore(static_cast<int>(std::lround(counted * static_cast<float>(score_))));
    for (int i = 0; i < starsShown_; ++i) {
        const float lightsAt = kFirstStarSeconds + kStarGapSeconds * static_cast<float>(i);
        // The stars are due at 0.25, 0.40 and 0.55 s, in rising order, so the first one not yet
        // due ends the loop.
        if (seconds_ < lightsAt) break;
        const auto index = static_cast<std::size_t>(i);
        platform::Image* star = stars[index].Get();
        // Entered once per star in a reveal, since starsLit_ goes back only in OnEnable. A long
        // frame can light several stars, still in order, and the cue is raised even when the
        // star's image is gone.
        if (i >= starsLit_) {
            starsLit_ = i + 1;
            if (star) star->color = kLitStar;
            onStarLit.Invoke(i);
        }
        if (star) {
            // The scale runs from 1.6 down to 1: at a settle of 0.5 it is 1.3.
            const float settle = Evaluate(Ease::OutQuad, (seconds_ - lightsAt) / kStarPopSeconds);
            star->GetTransform().SetLocalScale(
                glm::vec3(kStarPopScale + (1.0f - kStarPopScale) * settle));
        }
    }
}
