#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

/// The share of the level's coolness reached so far, 0 for a total of 0 or less.
float ReachedShare(int score, int total);
/// The share as a whole percentage, rounded down ("66%"), so a share just under the win never
/// reads as the win's number.
std::string SharePercent(float share);
/// The result's stars: none for a loss (a share under `winShare`), then one per threshold met of
/// `winShare`, `twoStars` and `threeStars`.
int StarsFor(float share, float winShare, float twoStars, float threeStars);

/// Keeps a label on the coolness bar showing the share reached ("45%"), refreshed when the
/// score or the total changes (never per frame).
class ShareReadout : public platform::Component {
public:
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    platform::Ref<platform::TextLabel> label;

    void OnUpdate() override;

private:
    int shownScore_ = -1;
    int shownTotal_ = -1;
};

/// Fills the result panel when it opens: the level's number, the score out of the total, the
/// share in percent and the stars earned (lit stars in gold, the others dim).
class ResultSummary : public platform::Component {
public:
    /// The player-facing level number (as the level label shows it).
    SharedInt* levelsPlayed = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedFloat* filterWin = nullptr;
    /// The level's shares of two and three stars (the level publishes them as it starts).
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    /// The level's best stars, the sum of the bests over the set and the most it can reach.
    SharedInt* bestStars = nullptr;
    SharedInt* starTotal = nullptr;
    int mostStars = 0;
    platform::Ref<platform::TextLabel> levelLabel;
    platform::Ref<platform::TextLabel> scoreLabel;
    platform::Ref<platform::TextLabel> shareLabel;
    /// "Best 2/3   Stars 45/120".
    platform::Ref<platform::TextLabel> bestLabel;
    std::array<platform::Ref<platform::Image>, 3> stars;

    /// Each time the panel shows.
    void OnEnable() override { Refresh(); }
    /// Reads the shared values now and writes the labels and stars.
    void Refresh();
    int StarsShown() const { return starsShown_; }

private:
    int starsShown_ = 0;
};
