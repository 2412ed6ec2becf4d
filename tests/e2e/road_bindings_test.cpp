// Every binding of the level road and of the menus (src/app/level_road.cpp), each pinned by
// what a player or the next step of the road would notice if it went missing: one row per
// binding, naming the signal, which of its raises, and the observable its handler must move.
// tools/check-road deletes each binding in turn and expects this test to fail every time.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/chapter_look.h"
#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "app/parts/game_parts.h"
#include "e2e_support.h"
#include "effects/dance_floor_pulse.h"
#include "effects/feedback_cue.h"
#include "effects/look_mood.h"
#include "effects/music_loop.h"
#include "gameplay/camera_follow.h"
#include "gameplay/coolness_bar.h"
#include "gameplay/crowd_controller.h"
#include "gameplay/end_camera_switch.h"
#include "gameplay/player_movement.h"
#include "gameplay/tutorial_controller.h"
#include "level_content/room.h"
#include "level_content/room_follow.h"
#include "level_content/room_scene_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "ui/chapter_banner.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/result_summary.h"
#include "ui/score_popups.h"
#include "ui/toggle_button_behaviour.h"
#include "ui/update_label_behaviour.h"
#include "utility/transform_find_deep.h"

namespace {

using app::Autoplay;
using Observed = std::map<std::string, std::string>;

// What a binding must change: the observable named in its row.
enum class Expect {
    // The two AtRaise kinds compare the two snapshots stored with the raise; the two Soon kinds
    // compare the first of these with the ends of the frames that follow.
    ChangesAtRaise,  // by the time the signal's listeners have all run
    StaysAtRaise,    // the same once they have run
    ChangesSoon,     // within the row's frames after the raise (tweens, routines, loads)
    StaysSoon,       // for the row's frames after the raise (a cancelled result)
};

struct Row {
    // Used in the failure message only; nothing looks it up.
    const char* binding;
    // Has to equal the name of a Scenario, since a row is checked against the run of that name.
    const char* run;
    // The name under which RoadWatch counts the raise: a signal's registered name, a shared
    // variable's name, "star", or a button or switch name behind "click." or "flip.".
    const char* signal;
    int occurrence;  // which raise of the signal; 0: any one of them
    // A key of the map that Observe fills. A key that isn't there reads as "(none)", so its first
    // appearance counts as a change.
    const char* observable;
    Expect expect;
    // Read by the two Soon kinds only. At 0 the window is just the frame of the raise itself.
    int frames = 0;
};

// A signal raised by the test itself, `delay` frames after the `occurrence`th raise of `after`
// (after frame `delay` when `after` is empty).
struct Injection {
    const char* after;
    // Counted from 1; not looked at when `after` is empty.
    int occurrence;
    int delay;
    // Has to be the registered name of a signal without a value, because the registry is asked for
    // a plain Signal.
    const char* raise;
};

struct Scenario {
    const char* name;
    Autoplay player;
    long levels;
    // Handed to the run's options; it matters to the random player, which the "random" scenario
    // starts with seed 3 to get the entries and wall hits its rows need.
    std::uint64_t seed = 1;
    std::vector<app::ScheduledPress> presses = {};
    std::vector<Injection> injections = {};
    /// Where the injections leave a run that never ends its levels, it stops at this frame.
    long frames = 0;
    std::optional<int> forceLevel = std::nullopt;
};

// On the default 540 x 960 screen: the pause button, the menu's two switches and its restart.
const std::vector<Scenario> kScenarios = {
    {"greedy", Autoplay::Greedy, 2},
    {"idle", Autoplay::Idle, 1},
    {"random", Autoplay::Random, 1, 3},
    {"menus",
     Autoplay::Greedy,
     1,
     1,
     // Pause, each switch off and on again, resume; pause and tap beside the card; pause again
     // and restart.
     {{480, 60, 200},
      {180, 420, 215},
      {360, 420, 225},
      {180, 420, 235},
      {360, 420, 245},
      {150, 302, 250},
      {150, 302, 255},
      {270, 730, 260},
      {480, 60, 300},
      {20, 940, 330},
      {480, 60, 400},
      {270, 630, 430}}},
    // The opening overlay still up when the door reaches the club (level 0 ends at frame 1508).
    {"late-tutorial", Autoplay::Greedy, 1, 1, {}, {{"", 0, 1480, "showTutorial"}}},
    // The pause button back while a result waits, so the result screen has one to hide.
    {"result-over-pause",
     Autoplay::Greedy,
     1,
     1,
     {},
     {{"OnLevelWin", 1, 10, "OnGameplayStart"}},
     1800},
    // A level of the second chapter, whose carpet is not the first's.
    {"chapter", Autoplay::Greedy, 1, 1, {}, {}, 0, 5},
    {"loss-over-pause",
     Autoplay::Idle,
     1,
     1,
     {},
     {{"OnLevelFail", 1, 10, "OnGameplayStart"}},
     1800},
    {"cancel-reload", Autoplay::Greedy, 2, 1, {}, {{"OnLevelWin", 1, 45, "RequestReloadLevel"}}},
    {"cancel-load", Autoplay::Greedy, 2, 1, {}, {{"OnLevelWin", 1, 10, "onLevelLoaded"}}, 1800},
};

// clang-format off
const std::vector<Row> kRows = {
    // 1-4: a level is asked for, saved, loaded, the scene reset, gameplay starts.
    {"requestLevel -> progress.UpdatePlayerPref", "greedy", "requestLevel", 1, "signal.dataLoaded", Expect::ChangesAtRaise},
    {"unlockedNewLevel -> progress.UpdatePlayerTotalLevel", "greedy", "unlockedNewLevel", 1, "prefs.LevelIndexPlayed", Expect::ChangesAtRaise},
    {"dataLoaded -> loader.StartLoadingLevel", "greedy", "dataLoaded", 1, "signal.onLevelLoaded", Expect::ChangesSoon, 30},
    {"onLevelLoaded -> reset.ResetForNewRun", "greedy", "onLevelLoaded", 2, "door.shown", Expect::ChangesAtRaise},
    {"onLevelLoaded -> gameManager.OnLevelLoaded", "greedy", "onLevelLoaded", 1, "signal.OnGameplayStart", Expect::ChangesAtRaise},
    {"onLevelLoaded -> popups.EndRun", "menus", "onLevelLoaded", 2, "popups.shown", Expect::StaysAtRaise},
    {"onLevelLoaded -> chapterLook.ApplyCurrentLevel", "chapter", "onLevelLoaded", 1, "carpet", Expect::ChangesAtRaise},
    {"onLevelLoaded -> endPanel.CancelPanel", "cancel-load", "onLevelLoaded", 2, "resultScreens", Expect::StaysSoon, 120},
    // 5: gameplay start.
    {"OnGameplayStart -> levelController.StartLevel", "greedy", "OnGameplayStart", 1, "items", Expect::ChangesAtRaise},
    {"OnGameplayStart -> door.BeginMovement", "greedy", "OnGameplayStart", 1, "door.moving", Expect::ChangesAtRaise},
    {"OnGameplayStart -> bar.ShowBar", "greedy", "OnGameplayStart", 2, "bar.scale", Expect::ChangesSoon, 40},
    {"OnGameplayStart -> pauseButton.ShowForGameplay", "greedy", "OnGameplayStart", 2, "pauseButton", Expect::ChangesAtRaise},
    {"OnGameplayStart -> label.ShowLabel", "greedy", "OnGameplayStart", 2, "label", Expect::ChangesAtRaise},
    {"OnGameplayStart -> chapterBanner.Show", "chapter", "OnGameplayStart", 1, "banner", Expect::ChangesAtRaise},
    {"OnGameplayStart -> tutorial.SpawnStopsOfCurrentLevel", "greedy", "OnGameplayStart", 1, "stops", Expect::ChangesSoon, 2},
    {"OnGameplayStart -> analytics.Tamo_LevelStart", "greedy", "OnGameplayStart", 1, "analytics.Start", Expect::ChangesAtRaise},
    {"showTutorial -> tutorial.ShowTutorial", "greedy", "showTutorial", 1, "signal.showTutorialEvent", Expect::ChangesAtRaise},
    {"onGameplayStart -> mood.Restore", "loss-over-pause", "OnGameplayStart", 2, "look.grey", Expect::ChangesAtRaise},
    {"onGameplayStart -> music.Restore", "loss-over-pause", "OnGameplayStart", 2, "music.dropped", Expect::ChangesAtRaise},
    {"onGameplayStart -> coolItem.ResetStreak", "result-over-pause", "OnGameplayStart", 2, "streak", Expect::ChangesAtRaise},
    {"onGameplayStart -> popups.BeginRun", "greedy", "OnGameplayStart", 2, "popups.running", Expect::ChangesAtRaise},
    // 6: play.
    {"coolness -> bar.UpdateCoolness", "greedy", "coolness", 5, "bar.target", Expect::ChangesAtRaise},
    {"coolness -> popups.ShowChange", "greedy", "coolness", 5, "popups.shown", Expect::ChangesAtRaise},
    {"onLameItemEnter -> coolItem.ResetStreak", "random", "onLameItemEnter", 0, "streak", Expect::ChangesAtRaise},
    {"onCoolItemEnter -> feedback.coolItem", "greedy", "onCoolItemEnter", 1, "haptics", Expect::ChangesAtRaise},
    {"onLameItemEnter -> feedback.lameItem", "random", "onLameItemEnter", 1, "haptics", Expect::ChangesAtRaise},
    {"onHitWall -> feedback.wallHit", "random", "onHitWall", 1, "haptics", Expect::ChangesAtRaise},
    // 7: the end of the track.
    {"endAnimation -> endCamera.TakeOver", "greedy", "endAnimation", 1, "camera.endPriority", Expect::ChangesAtRaise},
    {"endAnimation -> endCameraFollow.LerpCameraToPosition", "greedy", "endAnimation", 1, "camera.following", Expect::ChangesAtRaise},
    {"endAnimation -> room.PutRoomOnEndPosition", "greedy", "endAnimation", 1, "club.pose", Expect::ChangesSoon, 60},
    {"endAnimation -> room.StopFollowing", "greedy", "endAnimation", 1, "room.following", Expect::ChangesAtRaise},
    {"endAnimation -> door.GlideIntoClub", "greedy", "endAnimation", 1, "door.gliding", Expect::ChangesAtRaise},
    {"endAnimation -> bar.ShowEndPanel", "greedy", "endAnimation", 1, "signal.onWin", Expect::ChangesAtRaise},
    {"endAnimation -> bar.HideBar", "greedy", "endAnimation", 1, "bar.scale", Expect::ChangesSoon, 40},
    {"endAnimation -> popups.EndRun", "greedy", "endAnimation", 1, "popups.running", Expect::ChangesAtRaise},
    {"endAnimation -> crowd.ReactToRunScore", "greedy", "endAnimation", 1, "crowd.state", Expect::ChangesSoon, 5},
    {"endAnimation -> danceFloor.ReactToRunScore", "idle", "endAnimation", 1, "danceFloor.cheerful", Expect::ChangesAtRaise},
    {"endAnimation -> pauseButton.HideOnEndScreen", "greedy", "endAnimation", 1, "pauseButton", Expect::ChangesAtRaise},
    {"endAnimation -> label.HideLabel", "greedy", "endAnimation", 1, "label", Expect::ChangesAtRaise},
    {"endAnimation -> tutorial.HideTutorial", "late-tutorial", "endAnimation", 1, "tutorial.waiting", Expect::ChangesAtRaise},
    // 8: the outcome.
    {"onWin -> stars.RecordResult", "greedy", "onWin", 1, "prefs.BestStars.level_00", Expect::ChangesAtRaise},
    {"onLose -> stars.RecordResult", "idle", "onLose", 1, "signal.starsEarned", Expect::ChangesAtRaise},
    {"onWin -> gameManager.LevelWin", "greedy", "onWin", 1, "signal.OnLevelWin", Expect::ChangesAtRaise},
    {"onLose -> gameManager.LevelFail", "idle", "onLose", 1, "signal.OnLevelFail", Expect::ChangesAtRaise},
    {"OnLevelWin -> endPanel.ShowPanel", "greedy", "OnLevelWin", 1, "signal.OnActivateWinScreen", Expect::ChangesSoon, 90},
    {"OnLevelWin -> feedback.levelWon", "greedy", "OnLevelWin", 1, "haptics", Expect::ChangesAtRaise},
    {"OnLevelWin -> analytics.Tamo_LevelComplete", "greedy", "OnLevelWin", 1, "analytics.Complete", Expect::ChangesAtRaise},
    {"OnLevelFail -> endPanel.ShowPanel", "idle", "OnLevelFail", 1, "signal.OnActivateLoseScreen", Expect::ChangesSoon, 90},
    {"OnLevelFail -> feedback.levelLost", "idle", "OnLevelFail", 1, "haptics", Expect::ChangesAtRaise},
    {"OnLevelFail -> music.Drop", "idle", "OnLevelFail", 1, "music.dropped", Expect::ChangesAtRaise},
    {"OnLevelFail -> room.EndPartyInRoom", "idle", "OnLevelFail", 1, "room.partyOver", Expect::ChangesAtRaise},
    {"OnLevelFail -> mood.TurnGrey", "idle", "OnLevelFail", 1, "look.grey", Expect::ChangesAtRaise},
    {"OnLevelFail -> analytics.Tamo_LevelFail", "idle", "OnLevelFail", 1, "analytics.Fail", Expect::ChangesAtRaise},
    {"OnActivateWinScreen -> pauseButton.HideOnEndScreen", "result-over-pause", "OnActivateWinScreen", 1, "pauseButton", Expect::ChangesAtRaise},
    {"OnActivateWinScreen -> resultPanels.ShowWin", "greedy", "OnActivateWinScreen", 1, "panel.WinPanel", Expect::ChangesAtRaise},
    {"OnActivateLoseScreen -> pauseButton.HideOnEndScreen", "loss-over-pause", "OnActivateLoseScreen", 1, "pauseButton", Expect::ChangesAtRaise},
    {"OnActivateLoseScreen -> resultPanels.ShowLose", "idle", "OnActivateLoseScreen", 1, "panel.LosePanel", Expect::ChangesAtRaise},
    // 9-11: leaving the level.
    {"RequestNextLevel -> levelController.CallNextLevel", "greedy", "RequestNextLevel", 1, "signal.nextLevel", Expect::ChangesSoon, 60},
    {"RequestReloadLevel -> endPanel.CancelPanel", "cancel-reload", "RequestReloadLevel", 1, "resultScreens", Expect::StaysSoon, 60},
    {"RequestReloadLevel -> levelController.CallReload", "idle", "RequestReloadLevel", 1, "signal.reloadLevel", Expect::ChangesSoon, 60},
    {"nextLevel -> debugger.NextLevelRaise", "greedy", "nextLevel", 1, "signal.unlockedNewLevel", Expect::ChangesAtRaise},
    {"reloadLevel -> debugger.ReloadLevelRaise", "idle", "reloadLevel", 1, "signal.requestLevel", Expect::ChangesAtRaise},
    // Beside the road: the pause menu and the tutorial overlay.
    {"onOpenPanel -> pauseMenu.Open", "menus", "onOpenPanel", 1, "panel.PauseMenu", Expect::ChangesAtRaise},
    {"onClosePanel -> pauseMenu.Close", "menus", "onClosePanel", 1, "panel.PauseMenu", Expect::ChangesAtRaise},
    {"showTutorialEvent -> overlay.Show", "greedy", "showTutorialEvent", 1, "panel.TutorialOverlay", Expect::ChangesAtRaise},
    {"hideTutorialEvent -> overlay.Hide", "greedy", "hideTutorialEvent", 1, "panel.TutorialOverlay", Expect::ChangesAtRaise},
    {"tutorialStopBegan -> tutorial.HideTutorial", "idle", "tutorialStopBegan", 1, "tutorial.waiting", Expect::ChangesAtRaise},
    // The menus' buttons and switches.
    {"pause click -> pauseButton.ClickedPauseButton", "menus", "click.PauseButton", 1, "signal.onOpenPanel", Expect::ChangesAtRaise},
    {"pause click -> click cue", "menus", "click.PauseButton", 1, "haptics", Expect::ChangesAtRaise},
    {"sound switch click -> toggle.Toggle", "menus", "click.SoundToggle", 1, "switch.SoundToggle", Expect::ChangesAtRaise},
    {"sound switch click -> click cue", "menus", "click.SoundToggle", 1, "haptics", Expect::ChangesAtRaise},
    {"sound switch flip -> toggle.UpdateSprite", "menus", "flip.SoundToggle", 1, "sprite.SoundToggle", Expect::ChangesAtRaise},
    {"sound switch flip -> pauseButton.Save", "menus", "flip.SoundToggle", 1, "prefs.audioON", Expect::ChangesAtRaise},
    {"vibration switch click -> toggle.Toggle", "menus", "click.VibrationToggle", 1, "switch.VibrationToggle", Expect::ChangesAtRaise},
    {"vibration switch click -> click cue", "menus", "click.VibrationToggle", 2, "haptics", Expect::ChangesAtRaise},
    {"vibration switch flip -> toggle.UpdateSprite", "menus", "flip.VibrationToggle", 1, "sprite.VibrationToggle", Expect::ChangesAtRaise},
    {"vibration switch flip -> pauseButton.Save", "menus", "flip.VibrationToggle", 1, "prefs.vibrationON", Expect::ChangesAtRaise},
    {"motion switch click -> toggle.Toggle", "menus", "click.ReducedMotionToggle", 1, "switch.ReducedMotionToggle", Expect::ChangesAtRaise},
    {"motion switch click -> click cue", "menus", "click.ReducedMotionToggle", 1, "haptics", Expect::ChangesAtRaise},
    {"motion switch flip -> toggle.UpdateSprite", "menus", "flip.ReducedMotionToggle", 1, "sprite.ReducedMotionToggle", Expect::ChangesAtRaise},
    {"motion switch flip -> pauseButton.SaveReducedMotion", "menus", "flip.ReducedMotionToggle", 1, "prefs.reducedMotion", Expect::ChangesAtRaise},
    {"resume click -> pauseButton.ClickedPauseButton", "menus", "click.ResumeButton", 1, "signal.onClosePanel", Expect::ChangesAtRaise},
    {"resume click -> click cue", "menus", "click.ResumeButton", 1, "haptics", Expect::ChangesAtRaise},
    {"beside the menu click -> pauseButton.ClickedPauseButton", "menus", "click.Dim", 1, "signal.onClosePanel", Expect::ChangesAtRaise},
    {"beside the menu click -> click cue", "menus", "click.Dim", 1, "haptics", Expect::ChangesAtRaise},
    {"star lit -> resultPanels.PlayStarCue", "greedy", "star", 1, "audio", Expect::ChangesAtRaise},
    {"restart click -> pauseButton.ClickedPauseButton", "menus", "click.RestartButton", 1, "signal.onClosePanel", Expect::ChangesAtRaise},
    {"restart click -> restart.Reload", "menus", "click.RestartButton", 1, "signal.RequestReloadLevel", Expect::ChangesAtRaise},
    {"restart click -> click cue", "menus", "click.RestartButton", 1, "haptics", Expect::ChangesAtRaise},
    {"continue click -> click cue", "greedy", "click.ContinueButton", 1, "haptics", Expect::ChangesAtRaise},
    {"continue click -> resultPanels.Close", "greedy", "click.ContinueButton", 1, "signal.RequestNextLevel", Expect::ChangesAtRaise},
};
// clang-format on

// Everything the rows look at, read from the running game as a player or the next step sees it.
class RoadWatch {
public:
    // One raise of a watched signal with the two snapshots around it. `before` is the end of the
    // previous frame, not the moment of the raise, so whatever moved earlier in the same frame is
    // part of the difference too.
    struct Raise {
        std::string signal;
        int occurrence;
        // The frame in which the raise happened, counted from 1; its own end is the first one a
        // Soon row looks at.
        long frame;
        Observed before;
        Observed after;
    };

    // Keeps a reference to the scenario, not a copy, so the scenario has to outlive the watch; the
    // test passes elements of kScenarios, which last for the whole program.
    RoadWatch(const Scenario& scenario, const std::string& analyticsFile,
              const std::string& prefsFile)
        : scenario_(scenario) {
        options_ = e2e::Headless(scenario.player, prefsFile, scenario.levels, scenario.forceLevel);
        options_.seed = scenario.seed;
        options_.presses = scenario.presses;
        options_.analyticsFile = analyticsFile;
        options_.logLevel = "error";
        // With 0 the option keeps the value that Headless gave it.
        if (scenario.frames > 0) options_.frames = scenario.frames;
    }

    // Plays the scenario once and fills raises_ and frameEnds_. world_ and game_ are of use only
    // during this call, as the runner that hands them out is local to it; Check works from the
    // stored strings alone. The runner also goes before the watch does, so the listeners that hold
    // `this` don't outlast it.
    void Run() {
        app::HeadlessRunner runner(options_);
        // The game is built by now, so the road's listeners are already registered and the ones
        // added here come after them. The first snapshot is needed as the `before` of a raise in
        // frame 1.
        runner.beforeFirstFrame = [this](platform::World& world, app::Game& game) {
            world_ = &world;
            game_ = &game;
            Subscribe();
            last_ = Observe();
        };
        // Injections that wait for no signal are queued at once, with their delay as the frame
        // number.
        for (const Injection& injection : scenario_.injections)
            if (std::string(injection.after).empty())
                pending_.push_back({injection.delay, injection.raise});
        // The order matters: count the frame, take its snapshot, then raise what is due. An
        // injected signal therefore belongs to the next frame and has this frame's end as its
        // `before`. In "late-tutorial", showTutorial is raised after the end of frame 1480 and
        // recorded for frame 1481.
        runner.afterFrame = [this](platform::World&, app::Game&) {
            ++frame_;
            last_ = Observe();
            frameEnds_.push_back({frame_, last_});
            for (const Pending& pending : pending_)
                if (pending.frame == frame_)
                    game_->Registry().Find<Signal>(pending.signal)->Raise();
        };
        std::ostringstream out, err;
        // A failed ASSERT leaves only this function, so the test asks for fatal failures after the
        // call.
        ASSERT_EQ(runner.Run(out, err), 0) << err.str();
    }

    // The first failure of `row`, or an empty string.
    std::string Check(const Row& row) const {
        // Picks the raise that the row means, then compares the observable in the way the row
        // asks. For occurrence 0 the first raise is kept as the one to report, while the loop goes
        // on looking for one that changes something.
        const Raise* raise = nullptr;
        for (const Raise& r : raises_) {
            if (r.signal != row.signal) continue;
            // A single raise may rightly change nothing: a lame item that enters while the streak
            // is already 0 leaves it at 0. That is why the streak row asks for occurrence 0.
            if (row.occurrence == 0 && !raise) raise = &r;
            // Any raise will do: the first that changes the observable.
            if (row.occurrence == 0 &&
                Value(r.before, row.observable) != Value(r.after, row.observable))
                return "";
            // Occurrences start at 1 and are counted per name, so at most one raise matches and a
            // row with 0 never gets its raise here.
            if (r.occurrence == row.occurrence) raise = &r;
        }
        // This holds for the Stays rows as well: a run that never reached the raise is a failure
        // and not an observable that stayed the same.
        if (!raise)
            return std::string("the run never raised ") + row.signal + " " +
                   std::to_string(row.occurrence) + " times";
        const std::string before = Value(raise->before, row.observable);
        if (row.expect == Expect::ChangesAtRaise) {
            const std::string after = Value(raise->after, row.observable);
            return after != before ? "" : Unchanged(row, before);
        }
        // For a handler whose work is to keep something from happening: without it, the observable
        // would move while the listeners run.
        if (row.expect == Expect::StaysAtRaise) {
            const std::string after = Value(raise->after, row.observable);
            return after == before
                       ? ""
                       : std::string(row.observable) + " changed from " + before + " to " + after;
        }
        // Both ends of the window count: a raise in frame 100 with 30 frames is held against the
        // ends of frames 100 to 130. Each end is compared with the value before the raise, not
        // with its neighbour, so one frame that differs is enough, even if the value goes back
        // later.
        for (const auto& [frame, observed] : frameEnds_) {
            if (frame < raise->frame || frame > raise->frame + row.frames) continue;
            const bool changed = Value(observed, row.observable) != before;
            if (changed && row.expect == Expect::ChangesSoon) return "";
            // Names the frame, which helps to tell a late result from one that came at once.
            if (changed && row.expect == Expect::StaysSoon)
                return std::string(row.observable) + " changed from " + before + " to " +
                       Value(observed, row.observable) + " at frame " + std::to_string(frame);
        }
        // The window went by without a change: what StaysSoon wants, and a failure for
        // ChangesSoon.
        return row.expect == Expect::StaysSoon ? "" : Unchanged(row, before);
    }

private:
    // Kept for each frame of the run, in rising order, because the rows are checked only after the
    // run has ended.
    struct FrameEnd {
        long frame;
        Observed observed;
    };
    // An injected raise and the frame after whose end it is due. Entries are never taken out:
    // frame_ grows by one at a time, so each matches once.
    struct Pending {
        long frame;
        const char* signal;
    };

    // The placeholder makes an absent key comparable. "signal.onWin" has no entry until onWin is
    // first raised, so that raise takes it from "(none)" to "1".
    static std::string Value(const Observed& observed, const std::string& name) {
        const auto found = observed.find(name);
        return found == observed.end() ? "(none)" : found->second;
    }
    static std::string Unchanged(const Row& row, const std::string& value) {
        return std::string(row.observable) + " stayed " + value;
    }

    // Each watched signal takes a snapshot after the road's own listeners (registered before
    // these) have run, those of the signals they raise included; the one before it is the
    // snapshot of the last frame's end.
    void Watch(const std::string& name, const std::function<void(std::function<void()>)>& add) {
        // `add` hides how a source takes its listener; what is passed to it takes no arguments,
        // whatever the source delivers. A raise made inside another's listeners is recorded first.
        // When LevelWin answers onWin by raising OnLevelWin, the record of OnLevelWin is complete
        // before this callback runs for onWin, so the snapshot of onWin already has
        // "signal.OnLevelWin" at 1.
        add([this, name] {
            // Counted before Observe is called, so the `after` snapshot includes this raise.
            const int occurrence = ++counts_[name];
            // frame_ counts finished frames, so the one being played is frame_ + 1.
            raises_.push_back({name, occurrence, frame_ + 1, last_, Observe()});
            // An injection is queued by exactly one occurrence. If OnLevelWin comes in frame 1500,
            // a delay of 10 makes it due after the end of frame 1510.
            for (const Injection& injection : scenario_.injections)
                if (name == injection.after && occurrence == injection.occurrence)
                    pending_.push_back({frame_ + 1 + injection.delay, injection.raise});
        });
    }

    // Puts a listener on each source the rows name, behind those of the road. A failed ASSERT
    // leaves this function with the remaining sources unwatched; the run still goes on to its end,
    // and the test stops after it.
    void Subscribe() {
        const app::GameAssets& a = game_->Assets();
        const app::GameParts& p = game_->Parts();
        // Counted under the name the signal itself gives, not under the field's name, so the rows
        // have to use that spelling: the field onGameplayStart appears there as "OnGameplayStart".
        for (Signal* signal :
             {a.unlockedNewLevel, a.onLevelLoaded, a.onGameplayStart, a.onLevelWin, a.onLevelFail,
              a.requestNextLevel, a.requestReloadLevel, a.nextLevel, a.reloadLevel, a.showTutorial,
              a.onCoolItemEnter, a.onLameItemEnter, a.onHitWall, a.endAnimation, a.onWin, a.onLose,
              a.onActivateWinScreen, a.onActivateLoseScreen})
            Watch(signal->Name(), [signal](auto f) { signal->AddListener(f); });
        // These carry an int, which the wrapper drops; only the fact of the raise is recorded.
        for (IntSignal* signal : {a.requestLevel, a.dataLoaded})
            Watch(signal->Name(), [signal](auto f) { signal->AddListener([f](int) { f(); }); });
        // Found by name in the registry, so a renamed signal shows up here and not as a row that
        // never sees its raise.
        for (const char* name : {"onOpenPanel", "onClosePanel", "showTutorialEvent",
                                 "hideTutorialEvent", "tutorialStopBegan"}) {
            Signal* signal = game_->Registry().Find<Signal>(name);
            ASSERT_NE(signal, nullptr) << name;
            Watch(name, [signal](auto f) { signal->AddListener(f); });
        }
        // A shared variable has no raise of its own; each change notice is counted as one. This is
        // what "signal.starsEarned" in the table refers to.
        SharedInt* starsEarned = game_->Registry().Find<SharedInt>("starsEarned");
        ASSERT_NE(starsEarned, nullptr);
        Watch("starsEarned",
              [starsEarned](auto f) { starsEarned->AddChangeListener([f](const int&) { f(); }); });
        // Counted per change notice, so the fifth occurrence in the rows is the fifth notice of
        // the run.
        Watch("coolness",
              [&a](auto f) { a.coolness->AddChangeListener([f](const int&) { f(); }); });
        // The prefix keeps a button's clicks apart from its flips and from signals.
        const auto clicks = [this](const std::string& name, platform::Button& button) {
            Watch("click." + name, [&button](auto f) { button.onClick.AddListener(f); });
        };
        clicks("PauseButton", *p.menus.pauseButtonClick);
        clicks("RestartButton", *p.menus.restartButton);
        // The continue buttons share one name, so an occurrence counts presses on them together,
        // whichever result card they are on.
        for (const auto& button : p.menus.continueButtons) clicks("ContinueButton", *button);
        clicks("ResumeButton", *p.menus.resumeButton);
        clicks("Dim", *p.menus.besideMenu);
        // Likewise one count for the stars of all summaries; the index of the star is dropped.
        for (const auto& summary : p.menus.resultSummaries)
            Watch("star", [&summary](auto f) { summary->onStarLit.Add([f](int) { f(); }); });
        // A switch is watched twice: its click, and the change of the variable behind it. That
        // lets the rows pin the step from click to variable apart from the steps from variable to
        // sprite and to saved setting.
        for (const app::MenuToggle& toggle : Toggles(p)) {
            const std::string name = toggle.button->GetObject().Name();
            clicks(name, *toggle.button);
            SharedBool* variable = toggle.variable;
            Watch("flip." + name,
                  [variable](auto f) { variable->AddChangeListener([f](const bool&) { f(); }); });
        }
    }

    // The reduced motion switch is held apart from the list. Adding it to a copy lets Subscribe
    // and Observe treat it like the others and leaves the game's own list as it is.
    static std::vector<app::MenuToggle> Toggles(const app::GameParts& p) {
        std::vector<app::MenuToggle> all = p.menus.toggles;
        all.push_back(p.menus.reducedMotionToggle);
        return all;
    }

    // Turns the state of the game into text under names, so that Check can compare counts, flags,
    // poses and colours in the same way. It is called at the end of each frame and at each watched
    // raise and must change nothing in the game. What a row is to look at has to be added here
    // under the name the row uses.
    Observed Observe() const {
        const app::GameParts& p = game_->Parts();
        const app::GameAssets& a = game_->Assets();
        Observed o;
        // A stream writes six significant digits by default, so smaller differences are no change:
        // 1.0000001 and 1 both read "1".
        const auto number = [](double value) {
            std::ostringstream text;
            text << value;
            return text.str();
        };
        // The raises so far are observables themselves; this is how a row checks that one signal
        // leads to another.
        for (const auto& [name, count] : counts_) o["signal." + name] = std::to_string(count);
        // A result card of either kind (a waiting result shows the one its run's state says).
        const auto raised = [this](const char* name) {
            // Looked up with find because this method is const and operator[] would insert an
            // entry.
            const auto found = counts_.find(name);
            return found == counts_.end() ? 0 : found->second;
        };
        o["resultScreens"] =
            std::to_string(raised("OnActivateWinScreen") + raised("OnActivateLoseScreen"));
        // The fallback of -99 keeps a key that was never saved apart from one saved as 0, so
        // saving a 0 for the first time still shows.
        platform::Preferences& prefs = world_->Prefs();
        for (const char* key : {"LevelIndex", "LevelIndexPlayed", "audioON", "vibrationON",
                                "reducedMotion", "BestStars.level_00"})
            o[std::string("prefs.") + key] = std::to_string(prefs.GetInt(key, -99));
        o["levelsPlayed"] = std::to_string(a.levelsPlayed->Value());
        // Running counts, not whether something is playing now, so a cue that is over before the
        // next snapshot still shows.
        o["audio"] = std::to_string(world_->Audio().PlayCount());
        o["haptics"] = std::to_string(world_->Haptics().PulseCount());
        // Names are appended for each status, so a second event of the same kind changes the text
        // as well. A status without events has no key and reads "(none)".
        if (const platform::AnalyticsService* analytics = world_->Analytics())
            for (const platform::ProgressionEvent& event : analytics->SentEvents())
                o["analytics." + std::string(platform::ProgressionStatusName(event.status))] +=
                    "|" + event.name;
        const PlayerMovement& door = *p.door.movement;
        o["door.moving"] = door.IsMoving() ? "yes" : "no";
        o["door.gliding"] = door.IsGliding() ? "yes" : "no";
        const platform::Transform& doorTransform = door.GetTransform();
        // The door counts as shown when its first child is active; with no child it reads "no",
        // and the count is checked first so that GetChild(0) has something to return.
        o["door.shown"] =
            doorTransform.ChildCount() > 0 && doorTransform.GetChild(0).GetObject().ActiveSelf()
                ? "yes"
                : "no";
        o["items"] = std::to_string(game_->Handles().itemParent->ChildCount());
        o["room.following"] = p.roomRig.follow->IsFollowing() ? "yes" : "no";
        // Looked up afresh for each snapshot. While there is no club under the room rig the key is
        // left out.
        if (const auto* club =
                p.roomRig.follow->GetObject().GetComponentInChildren<RoomSceneAnimation>()) {
            const platform::Transform& pose = club->GetTransform();
            // Position and scale are joined in one text, so a change of either one is seen.
            o["club.pose"] = number(pose.LocalPosition().z) + "," + number(pose.LocalScale().x);
        }
        o["camera.endPriority"] = std::to_string(p.cameras.endCamera->endCamera->priority);
        o["camera.following"] = p.cameras.endCameraFollow->IsFollowing() ? "yes" : "no";
        const CoolnessBar& bar = *p.hud.bar;
        o["bar.scale"] = number(bar.GetTransform().LocalScale().x);
        // The fill the bar is heading for, not the one drawn, because the row expects a change as
        // soon as the listeners of the raise have run.
        o["bar.target"] = number(bar.TargetFill());
        // Asks for the object's own flag, whatever its parents are set to.
        o["pauseButton"] =
            p.menus.pauseButton->imageButtonPause->GetObject().ActiveSelf() ? "shown" : "hidden";
        o["label"] = p.levelLabel.label->label->text;
        const ChapterBanner& banner = *p.chapterBanner.banner;
        // Empty while the banner is hidden, so coming up, going away and changing its text all
        // count as a change.
        o["banner"] = banner.IsShowing() ? banner.Text() : "";
        int crowdShown = 0;
        for (const auto& member : p.crowd.crowd->crowdAnimators)
            crowdShown += member->GetObject().ActiveInHierarchy() ? 1 : 0;
        o["crowd"] = std::to_string(crowdShown);
        // Searched by name at any depth below the chapter look's object. The three colour channels
        // are joined, so one that differs is enough; with no carpet or no renderer the key is left
        // out.
        if (const platform::Transform* carpet = Varnock::TransformExtension::FindDeep(
                p.track.chapterLook->GetObject().GetTransform(), "Carpet"))
            if (const auto* renderer = carpet->GetObject().GetComponent<platform::MeshRenderer>())
                o["carpet"] = number(renderer->color.r) + "," + number(renderer->color.g) + "," +
                              number(renderer->color.b);
        o["popups.running"] = p.hud.popups->IsRunning() ? "yes" : "no";
        o["popups.shown"] = std::to_string(p.hud.popups->ShownCount());
        o["look.grey"] = p.cameras.mood->IsGrey() ? "yes" : "no";
        o["music.dropped"] = p.feedback.music->IsDropped() ? "yes" : "no";
        o["streak"] = std::to_string(p.feedback.coolItem->Streak());
        if (const auto* room = p.roomRig.follow->GetObject().GetComponentInChildren<Room>())
            o["room.partyOver"] = room->PartyOver() ? "yes" : "no";
        const auto& members = p.crowd.crowd->crowdAnimators;
        // The first member stands for the whole crowd; an empty crowd reads as an empty text.
        o["crowd.state"] = members.empty() ? "" : members.front()->CurrentStateName();
        o["danceFloor.cheerful"] = p.crowd.danceFloor->IsCheerful() ? "yes" : "no";
        o["tutorial.waiting"] = p.tutorial.controller->WaitingUserInput() ? "yes" : "no";
        // Counts the direct children of the current level object that bear this name; with no
        // level object the count is 0.
        int stops = 0;
        if (const platform::SceneObject* level = a.currentLevelObject->Get())
            for (const platform::Transform* child : level->GetTransform().Children())
                stops += child && child->GetObject().Name() == "TutorialStop" ? 1 : 0;
        o["stops"] = std::to_string(stops);
        // Direct children of the HUD and of the menu layer, keyed by their own names. Two with the
        // same name would share a key and the later one would win, so a panel that a row looks at
        // needs a name of its own.
        for (const auto* layer : {game_->View().hud.Get(), game_->View().menuLayer.Get()})
            for (const platform::Transform* child : layer->Children())
                if (child)
                    o["panel." + child->GetObject().Name()] =
                        child->GetObject().ActiveSelf() ? "shown" : "hidden";
        for (const app::MenuToggle& toggle : Toggles(p)) {
            const std::string name = toggle.button->GetObject().Name();
            o["switch." + name] = toggle.variable->Value() ? "on" : "off";
            // The address of the sprite, written as text. It means nothing between runs, but
            // within one run it tells which of the sprites the switch shows.
            std::ostringstream sprite;
            sprite << toggle.behaviour->image->sprite.get();
            o["sprite." + name] = sprite.str();
        }
        return o;
    }

    const Scenario& scenario_;
    app::Options options_;
    platform::World* world_ = nullptr;
    app::Game* game_ = nullptr;
    // Frames finished so far; a raise during play belongs to the next number.
    long frame_ = 0;
    // The snapshot of the last finished frame, or the one taken before the first; the raises
    // recorded until the next frame end use it as their `before`.
    Observed last_;
    // Raises so far per watched name. A name gets its entry with its first raise.
    std::map<std::string, int> counts_;
    std::vector<Raise> raises_;
    std::vector<FrameEnd> frameEnds_;
    // Filled before the run by injections that wait for no signal, and during it by Watch for the
    // others.
    std::vector<Pending> pending_;
};

// Plays each scenario once and judges all of its rows from that one run, so a new row costs no
// further run unless it needs a scenario of its own.
TEST(RoadBindings, EveryBindingChangesWhatItsRowNames) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        // A fresh directory for each scenario, so that progress and settings saved by one don't
        // reach the next.
        const e2e::TempDir dir;
        RoadWatch watch(scenario, dir.File("analytics.jsonl"), dir.File("prefs.json"));
        watch.Run();
        // After a fatal failure in Run or Subscribe the records may be incomplete, and the rows
        // would only add misleading faults.
        if (::testing::Test::HasFatalFailure()) return;
        for (const Row& row : kRows) {
            // Compared as a string, because == on two char pointers would compare addresses.
            if (std::string(row.run) != scenario.name) continue;
            const std::string fault = watch.Check(row);
            // EXPECT and not ASSERT, so one run of the test lists all the rows that fail.
            EXPECT_TRUE(fault.empty()) << row.binding << ": " << fault;
        }
    }
}

}  // namespace
