#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level_content/content_report.h"
#include "shared/star_shares.h"

/// The values the designers tune, read from assets/tuning.json. Lengths are world units, speeds
/// world units per second, times seconds, shares 0..1.
struct Tuning {
    /// Half-width of the drag pad and the drag gain (a full-screen drag = 2 x sidesLimit x
    /// joySens).
    float sidesLimit = 3.0f;
    float joySens = 1.0f;
    /// Half-width of the door's sideways travel.
    float trackLimits = 2.2f;
    /// Forward speed of the door.
    float doorSpeed = 6.0f;
    /// Share of the level's total coolness that wins the level.
    float filterWin = 0.7f;
    /// Share at or above which the crowd cheers.
    float winFilterPercentage = 0.7f;
    /// Seconds of game time between the decision and the result screen.
    float delayToShowEndPanel = 1.0f;
    /// Seconds of a fade that names no time.
    float fadeDuration = 0.5f;
    /// Seconds a tutorial stop halts the door.
    float tutorialStopTime = 2.5f;
    /// How far the club room trails the door.
    float roomFollowDistance = 10.0f;
    /// Half-width of the door's opening and the width of each side wall beside it.
    float doorOpeningHalfWidth = 0.8f;
    float doorWallWidth = 1.5f;
    /// Screen shake angles, in degrees, for a lame item and for a wall hit.
    float shakeStrength = 3.0f;
    float strongerShakeStrength = 6.0f;
    /// Shares that earn the result's second and third star (a win earns the first) on a level
    /// the level set gives none for; each at least the one before, the second at least
    /// filterWin.
    float twoStarShare = StarShares{}.two;
    float threeStarShare = StarShares{}.three;

    /// The star shares of a level the level set gives none for.
    StarShares DefaultStars() const { return {twoStarShare, threeStarShare}; }
};

/// Reads and checks tuning.json (a regular file inside `folder`, its own folder when empty,
/// within content_limits::kTuningFileBytes); every fault goes into `report` with the file, the
/// JSON path and what was expected. Keys that are absent keep their defaults; unknown keys are
/// faults.
std::optional<Tuning> ReadTuning(const std::filesystem::path& file, ContentReport& report,
                                 const std::filesystem::path& folder = {});
/// The same from text already in memory; `file` names it in the faults.
std::optional<Tuning> ParseTuning(std::string_view text, const std::string& file,
                                  ContentReport& report);
