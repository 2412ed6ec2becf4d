#pragma once

#include <span>
#include <string_view>

#include "effects/sound_synth.h"
#include "platform/devices/haptics_service.h"

namespace app {

/// The gameplay moments that the feedback answers.
enum class FeedbackMoment { CoolEntry, LameEntry, WallHit, LevelWin, LevelFail };
inline constexpr int kFeedbackMomentCount = 5;

enum class FeedbackShake { None, Normal, Stronger };

/// What answers one moment: a haptic pulse, a sound set, and whether the view shakes. The
/// particles (the door's bursts, the wall's puff, the confetti) and the bar answer through their
/// own components.
struct FeedbackRule {
    FeedbackMoment moment;
    platform::HapticKind pulse;
    std::string_view sound;
    FeedbackShake shake;
};

/// The game's feedback, sized to the moment. Good play is rewarded: sweeping someone into a
/// wall is often exactly what the player wanted, so it swooshes and ticks but never shakes;
/// only letting a lame one in thumps the view.
inline constexpr FeedbackRule kFeedbackRules[] = {
    {FeedbackMoment::CoolEntry, platform::HapticKind::LightImpact, GameSounds::kCool,
     FeedbackShake::None},
    {FeedbackMoment::LameEntry, platform::HapticKind::MediumImpact, GameSounds::kLame,
     FeedbackShake::Normal},
    {FeedbackMoment::WallHit, platform::HapticKind::SoftImpact, GameSounds::kWall,
     FeedbackShake::None},
    {FeedbackMoment::LevelWin, platform::HapticKind::Success, GameSounds::kWin,
     FeedbackShake::None},
    {FeedbackMoment::LevelFail, platform::HapticKind::Failure, GameSounds::kLose,
     FeedbackShake::None},
};

/// Whether every moment has exactly one rule: a moment left out of the table would otherwise
/// go without feedback, silently.
constexpr bool EveryMomentHasOneRule(std::span<const FeedbackRule> rules) {
    for (int moment = 0; moment < kFeedbackMomentCount; ++moment) {
        int found = 0;
        for (const FeedbackRule& rule : rules)
            found += static_cast<int>(rule.moment) == moment ? 1 : 0;
        if (found != 1) return false;
    }
    return true;
}
static_assert(EveryMomentHasOneRule(kFeedbackRules),
              "every feedback moment needs exactly one rule in kFeedbackRules");

}  // namespace app
