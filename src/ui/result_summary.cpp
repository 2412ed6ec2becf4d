#include "ui/result_summary.h"

#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "shared/star_shares.h"

namespace {

const glm::vec4 kLitStar{1.0f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kDimStar{0.3f, 0.25f, 0.38f, 0.9f};

}  // namespace

float ReachedShare(int score, int total) {
    return total > 0 ? static_cast<float>(score) / static_cast<float>(total) : 0.0f;
}

std::string SharePercent(float share) {
    // A hair of tolerance: 0.7 stored as a float is 0.69999..., still 70%.
    const int percent = static_cast<int>(std::floor(share * 100.0f + 1e-3f));
    return std::to_string(percent) + "%";
}

int StarsFor(float share, float winShare, float twoStars, float threeStars) {
    return StarsEarned(share, winShare, {twoStars, threeStars});
}

void ShareReadout::OnUpdate() {
    const int score = coolness ? coolness->Value() : 0;
    const int total = totalCoolness ? totalCoolness->Value() : 0;
    if (score == shownScore_ && total == shownTotal_) return;
    shownScore_ = score;
    shownTotal_ = total;
    if (platform::TextLabel* text = label.Get())
        text->text = SharePercent(ReachedShare(score, total));
}

void ResultSummary::Refresh() {
    const int score = coolness ? coolness->Value() : 0;
    const int total = totalCoolness ? totalCoolness->Value() : 0;
    const float share = ReachedShare(score, total);
    const float win = filterWin ? filterWin->Value() : 0.0f;
    const StarShares shares;
    starsShown_ = StarsFor(share, win, twoStarShare ? twoStarShare->Value() : shares.two,
                           threeStarShare ? threeStarShare->Value() : shares.three);
    if (platform::TextLabel* text = levelLabel.Get())
        text->text = "Level " + std::to_string(levelsPlayed ? levelsPlayed->Value() : 0);
    if (platform::TextLabel* text = scoreLabel.Get())
        text->text = std::to_string(score) + " / " + std::to_string(total);
    if (platform::TextLabel* text = shareLabel.Get())
        text->text = SharePercent(share) + " cool  (" + SharePercent(win) + " to win)";
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (platform::Image* star = stars[i].Get())
            star->color = static_cast<int>(i) < starsShown_ ? kLitStar : kDimStar;
    if (platform::TextLabel* text = bestLabel.Get())
        text->text = "Best " + std::to_string(bestStars ? bestStars->Value() : 0) + "/3   Stars " +
                     std::to_string(starTotal ? starTotal->Value() : 0) + "/" +
                     std::to_string(mostStars);
}
