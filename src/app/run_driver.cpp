#include "app/run_driver.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/game_composition.h"
#include "gameplay/coolness_share.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "shared/star_shares.h"

namespace app {
namespace {

// Frames the built-in player looks at a result before closing it.
constexpr long kReadResultFrames = 45;

}  // namespace

std::string LevelLine(const LevelResult& r) {
    const double share = CoolnessShare(r.score, r.total);
    char text[256];
    std::snprintf(text, sizeof text,
                  "level=%d index=%d score=%d total=%d share=%.2f outcome=%s frames=%ld stars=%d",
                  r.levelsPlayed, r.index, r.score, r.total, share, r.win ? "win" : "lose",
                  r.frames, r.stars);
    return text;
}

RunDriver::RunDriver(const Options& options, RunLimits limits, platform::World& world, Game& game,
                     std::ostream* levelLines)
    : world_(world),
      game_(game),
      levelLines_(levelLines),
      presses_(options.presses),
      limits_(limits),
      player_(options.autoplay, options.seed, SteeringGeometryOf(game.GetTuning()),
              HumanTraitsOf(options)),
      hasPlayer_(options.autoplay != Autoplay::None) {
    const GameAssets& assets = game_.Assets();
    const ListenerKey key{this};
    assets.onGameplayStart->AddListener(
        [this] {
            gameplayStart_ = frame_;
            running_ = true;
        },
        key);
    assets.endAnimation->AddListener(
        [this] {
            running_ = false;
            player_.Release(world_);
        },
        key);
    assets.onWin->AddListener([this] { Decided(true); }, key);
    assets.onLose->AddListener([this] { Decided(false); }, key);
    auto resultShown = [this] {
        if (hasPlayer_) closeAt_ = frame_ + kReadResultFrames;
    };
    assets.onActivateWinScreen->AddListener(resultShown, key);
    assets.onActivateLoseScreen->AddListener(resultShown, key);
    assets.dataLoaded->AddListener(
        [this](int) {
            if (stopAfterSave_) stop_ = true;
        },
        key);
    if (!options.traceFile.empty()) {
        trace_ = std::make_unique<RunTrace>(options.traceFile, world_, game_);
        if (!trace_->Ok()) {
            traceFailure_ = trace_->Failure();
            platform::log::Error("the trace is not written: " + traceFailure_ +
                                 "; the run goes on without it");
            trace_.reset();
        }
    }
}

RunDriver::~RunDriver() {
    // The signals are assets of the game, which goes on living after the driver.
    const GameAssets& assets = game_.Assets();
    const ListenerKey key{this};
    for (Signal* signal : {assets.onGameplayStart, assets.endAnimation, assets.onWin, assets.onLose,
                           assets.onActivateWinScreen, assets.onActivateLoseScreen})
        signal->RemoveListener(key);
    assets.dataLoaded->RemoveListener(key);
}

bool RunDriver::Done() const {
    return stop_ || (limits_.frames && frame_ >= *limits_.frames);
}

void RunDriver::BeforeFrame() {
    ++frame_;
    const GameHandles& handles = game_.Handles();
    // A scheduled press needs the finger: the player lifts it two frames before.
    if (InjectScheduledPresses()) {
        player_.Release(world_);
    } else if (running_ && PauseMenuOpen()) {
        // Nobody drags under the pause menu: a touch there would land beside the card, and a
        // tap beside the card resumes.
        player_.Release(world_);
    } else if (running_) {
        if (const auto* door = handles.door.Get())
            player_.Steer(world_, door->GetTransform(), handles.itemParent.Get());
    }
    if (closeAt_ == frame_) {
        closeAt_ = -1;
        if (const auto centre = TapShownContinueButton()) {
            releaseTapAt_ = frame_ + 1;
            releaseTapPosition_ = *centre;
        }
    } else if (releaseTapAt_ == frame_) {
        releaseTapAt_ = -1;
        InjectTap(world_, releaseTapPosition_, true);
    }
}

void RunDriver::AfterFrame() {
    if (trace_ && !trace_->Record(frame_)) {
        traceFailure_ = trace_->Failure();
        platform::log::Error("the trace stops at frame " + std::to_string(frame_ - 1) + ": " +
                             traceFailure_ + "; the run goes on without it");
        trace_.reset();
    }
}

bool RunDriver::Finish() {
    if (trace_ && !trace_->Finish()) {
        traceFailure_ = trace_->Failure();
        platform::log::Error("the trace is not complete: " + traceFailure_);
    }
    trace_.reset();
    return traceFailure_.empty();
}

void RunDriver::Decided(bool win) {
    const GameAssets& assets = game_.Assets();
    LevelResult result;
    result.levelsPlayed = assets.levelsPlayed->Value();
    result.index = assets.currentLevel->Value();
    result.score = assets.coolness->Value();
    result.total = assets.totalCoolness->Value();
    result.win = win;
    result.frames = gameplayStart_ >= 0 ? frame_ - gameplayStart_ : 0;
    // The same rule as the result card's, from the same values; a loss earns none even if the
    // share met the win's (the bar decides the outcome).
    result.stars =
        win ? StarsEarned(CoolnessShare(result.score, result.total), assets.filterWin->Value(),
                          {assets.twoStarShare->Value(), assets.threeStarShare->Value()})
            : 0;
    results_.push_back(result);
    if (levelLines_) *levelLines_ << LevelLine(result) << '\n';
    if (limits_.levels > 0 && static_cast<long>(results_.size()) >= limits_.levels) {
        // Go on until the next level has been asked for and saved, so a relaunch on the same
        // preferences continues with it; with nobody to close the result, stop now.
        if (hasPlayer_ || limits_.resultsClosedByHand)
            stopAfterSave_ = true;
        else
            stop_ = true;
    }
}

// Presses and releases the scheduled presses of this frame: each goes down on its frame and up
// on the next. True when a press is due within the next two frames, so the player lifts its
// finger in time.
bool RunDriver::InjectScheduledPresses() {
    auto at = [this](const ScheduledPress& press) {
        return glm::vec2{static_cast<float>(press.x), static_cast<float>(press.y)} * pressScale_;
    };
    for (const ScheduledPress& press : presses_)
        if (press.frame == frame_) InjectTapTopLeft(world_, at(press), false);
    for (const ScheduledPress& press : presses_)
        if (press.frame + 1 == frame_) InjectTapTopLeft(world_, at(press), true);
    // The finger stays off from two frames before a press to its release: a touch of the
    // player in the frame of the release would land on whatever the tap just opened.
    bool pressSoon = false;
    for (const ScheduledPress& press : presses_)
        if (press.frame + 1 >= frame_ && press.frame <= frame_ + 2) pressSoon = true;
    return pressSoon;
}

bool RunDriver::PauseMenuOpen() const {
    const SharedBool* open = game_.View().pauseMenuOpen;
    return open && open->Value();
}

// Taps the continue button of the panel on screen, as a finger would; the centre of the tapped
// button, to release there on the next frame, or nothing when no button is shown.
std::optional<glm::vec2> RunDriver::TapShownContinueButton() {
    std::optional<glm::vec2> tapped;
    for (const auto& button : game_.Handles().continueButtons)
        if (button && button->GetObject().ActiveInHierarchy())
            if (auto* rect = button->GetObject().GetComponent<platform::RectTransform>()) {
                const glm::vec2 centre = rect->ScreenRect().Center();
                InjectTap(world_, centre, false);
                tapped = centre;
            }
    return tapped;
}

std::string RunDriver::SummaryLine() const {
    const auto wins = std::count_if(results_.begin(), results_.end(),
                                    [](const LevelResult& result) { return result.win; });
    std::ostringstream line;
    line << "levels=" << results_.size() << " wins=" << wins
         << " losses=" << static_cast<long>(results_.size()) - wins << " frames=" << frame_
         << " audio=" << world_.Audio().PlayCount() << " haptics=" << world_.Haptics().PulseCount();
    return line.str();
}

}  // namespace app
