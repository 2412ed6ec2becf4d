#pragma once

#include <array>
#include <string>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

namespace platform {
class Image;
class TextLabel;
class Transform;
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

/// Fills the result panel when it opens and plays its reveal: the card scales in, the score
/// counts up to the score out of the total, and the stars earned light one after another (gold,
/// with a pop and a cue each; the others stay dim). The level's number and the share are shown
/// at once. Runs on real time, so it plays the same under any time scale.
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
    /// The card that scales in (optional).
    platform::Ref<platform::Transform> card;
    /// Raised with the star's index (0 .. 2) as each star lights.
    CallbackList<int> onStarLit;

    /// The reveal's timing, in seconds from the panel showing.
    static constexpr float kScaleInSeconds = 0.3f;
    static constexpr float kCountStartSeconds = 0.15f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kFirstStarSeconds = 0.25f;
    static constexpr float kStarGapSeconds = 0.15f;
    static constexpr float kStarPopSeconds = 0.18f;

    /// Each time the panel shows: the reveal starts over.
    void OnEnable() override;
    void OnUpdate() override;
    /// Reads the shared values now and writes the labels; the stars start dim.
    void Refresh();
    /// The stars earned.
    int StarsShown() const { return starsShown_; }
    /// The stars lit so far by the reveal.
    int StarsLit() const { return starsLit_; }
    /// The score the count-up shows now.
    int ScoreShown() const { return scoreShown_; }

private:
    void ShowScore(int score);

    int starsShown_ = 0;
    int starsLit_ = 0;
    int score_ = 0;
    int total_ = 0;
    int scoreShown_ = -1;
    float seconds_ = 0.0f;
};
