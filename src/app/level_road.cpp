// The level road, binding by binding: which handler answers which signal, in the order the
// road runs. Everything that decides something lives in a named component; this file only
// says who listens to whom.
#include "app/level_road.h"

#include "app/chapter_look.h"
#include "app/game_composition.h"
#include "app/parts/game_parts.h"
#include "effects/dance_floor_pulse.h"
#include "effects/feedback_cue.h"
#include "effects/look_mood.h"
#include "effects/music_loop.h"
#include "game_flow/end_panel_behaviour.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_controller.h"
#include "game_flow/level_loader_async.h"
#include "game_flow/level_manager_debugger.h"
#include "game_flow/level_reset.h"
#include "game_flow/level_save_manager.h"
#include "game_flow/result_panels.h"
#include "game_flow/star_record.h"
#include "game_flow/tamo_adapter.h"
#include "gameplay/camera_follow.h"
#include "gameplay/coolness_bar.h"
#include "gameplay/crowd_controller.h"
#include "gameplay/end_camera_switch.h"
#include "gameplay/player_movement.h"
#include "gameplay/tutorial_controller.h"
#include "gameplay/tutorial_stop_spawner.h"
#include "level_content/room_follow.h"
#include "platform/core/bind.h"
#include "platform/ui/button.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "ui/chapter_banner.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/pause_menu_panel.h"
#include "ui/result_summary.h"
#include "ui/score_popups.h"
#include "ui/toggle_button_behaviour.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_pause_menu_reload.h"
#include "ui/update_label_behaviour.h"

namespace app {
namespace {

using Varnock::LevelManager::LevelLoaderAsync;
using Varnock::LevelManager::LevelManagerDebugger;
using Varnock::LevelManager::LevelSaveManager;
using Varnock::VUI::Shared::PauseMangerBehaviour;
using Varnock::VUI::Shared::ToggleButtonBehaviour;
using Varnock::VUI::Shared::TutorialManager;
using Varnock::VUI::Shared::UpdateLabelBehaviour;

// signal -> handler of the component behind `target`, while it exists. The handler may be
// declared on a base class of the target.
template <class T, class Base>
void On(Signal* signal, const platform::Ref<T>& target, void (Base::*handler)()) {
    signal->AddListener(Bind(platform::Ref<Base>(target), handler));
}
template <class T, class Base>
void On(IntSignal* signal, const platform::Ref<T>& target, void (Base::*handler)(int)) {
    signal->AddListener(Bind(platform::Ref<Base>(target), handler));
}
template <class T, class Base>
void On(IntSignal* signal, const platform::Ref<T>& target, void (Base::*handler)()) {
    signal->AddListener(BindIgnoringPayload<int>(platform::Ref<Base>(target), handler));
}
template <class T, class Base>
void OnChange(SharedInt* variable, const platform::Ref<T>& target, void (Base::*handler)(int)) {
    variable->AddChangeListener([target = platform::Ref<Base>(target), handler](const int& value) {
        if (Base* object = target.Get()) (object->*handler)(value);
    });
}

// button click -> handler; a switch's flip -> handler.
template <class T, class Base>
void OnClick(const platform::Ref<platform::Button>& button, const platform::Ref<T>& target,
             void (Base::*handler)()) {
    button->onClick.AddListener(Bind(platform::Ref<Base>(target), handler));
}
template <class T, class Base>
void OnFlip(SharedBool* variable, const platform::Ref<T>& target, void (Base::*handler)()) {
    variable->AddChangeListener(
        BindIgnoringPayload<const bool&>(platform::Ref<Base>(target), handler));
}

// a result card's star lighting -> handler(star index).
template <class T, class Base>
void OnStar(const platform::Ref<ResultSummary>& summary, const platform::Ref<T>& target,
            void (Base::*handler)(int)) {
    summary->onStarLit.Add(Bind(platform::Ref<Base>(target), handler));
}

// 1-4: a level is asked for, saved, loaded, the scene reset for it, and gameplay starts.
void WireLevelRequest(const GameAssets& a, const GameParts& p) {
    // 1-2. A level request is normalised, saved and announced by the progress store.
    On(a.requestLevel, p.levelSystem.progress, &LevelSaveManager::UpdatePlayerPref);
    On(a.unlockedNewLevel, p.levelSystem.progress, &LevelSaveManager::UpdatePlayerTotalLevel);
    // 3. The loader replaces the level instance and says when it is in place; while the screen
    //    is covered the persistent scene is put back for a new run.
    On(a.dataLoaded, p.levelSystem.loader, &LevelLoaderAsync::StartLoadingLevel);
    // The floating score changes stop first: the reset puts the score back to 0.
    On(a.onLevelLoaded, p.hud.popups, &ScorePopups::EndRun);
    On(a.onLevelLoaded, p.level.reset, &LevelReset::ResetForNewRun);
    On(a.onLevelLoaded, p.track.chapterLook, &ChapterLookBehaviour::ApplyCurrentLevel);
    // 4. A loaded level starts gameplay.
    On(a.onLevelLoaded, p.manager.gameManager, &GameManager::OnLevelLoaded);
    // A result still waiting from the run before goes with the new level.
    On(a.onLevelLoaded, p.manager.endPanel, &EndPanelBehaviour::CancelPanel);
}

// 5-7: the run, from its start to the end of the track.
void WireRun(const GameAssets& a, const GameParts& p) {
    // 5. Gameplay start: the level is set up, the door starts, the HUD shows, a tutorial
    //    level gets its stops, analytics hears of it.
    On(a.onGameplayStart, p.level.controller, &LevelController::StartLevel);
    On(a.onGameplayStart, p.door.movement, &PlayerMovement::BeginMovement);
    On(a.onGameplayStart, p.hud.bar, &CoolnessBar::ShowBar);
    On(a.onGameplayStart, p.menus.pauseButton, &PauseMangerBehaviour::ShowForGameplay);
    On(a.onGameplayStart, p.levelLabel.label, &UpdateLabelBehaviour::ShowLabel);
    // A level that opens a chapter names it (the text was given when the level loaded).
    On(a.onGameplayStart, p.chapterBanner.banner, &ChapterBanner::Show);
    On(a.onGameplayStart, p.tutorial.stops, &TutorialStopSpawner::SpawnStopsOfCurrentLevel);
    On(a.onGameplayStart, p.services.analytics, &Varnock::TamoAdapter::Tamo_LevelStart);
    // The look and the music of a lost level go with it.
    On(a.onGameplayStart, p.cameras.mood, &LookMood::Restore);
    On(a.onGameplayStart, p.feedback.music, &MusicBehaviour::Restore);
    On(a.onGameplayStart, p.feedback.coolItem, &FeedbackCue::ResetStreak);
    On(a.showTutorial, p.tutorial.controller, &TutorialController::ShowTutorial);
    // 6. Play: the score's changes move the bar; every item and wall is felt.
    OnChange(a.coolness, p.hud.bar, &CoolnessBar::UpdateCoolness);
    // Every change floats over the door as "+N" or "-N" while the run lasts.
    On(a.onGameplayStart, p.hud.popups, &ScorePopups::BeginRun);
    OnChange(a.coolness, p.hud.popups, &ScorePopups::ShowChange);
    On(a.onCoolItemEnter, p.feedback.coolItem, &FeedbackCue::Play);
    On(a.onLameItemEnter, p.feedback.lameItem, &FeedbackCue::Play);
    // A lame entry ends the streak whose cool sounds climb.
    On(a.onLameItemEnter, p.feedback.coolItem, &FeedbackCue::ResetStreak);
    On(a.onHitWall, p.feedback.wallHit, &FeedbackCue::Play);
    // 7. End of track: the door stops (the trigger did that), the camera blends to the end
    //    view, the club comes into view, the bar decides and the crowd reacts.
    On(a.endAnimation, p.cameras.endCamera, &EndCameraSwitch::TakeOver);
    On(a.endAnimation, p.cameras.endCameraFollow, &CameraFollow::LerpCameraToPosition);
    On(a.endAnimation, p.roomRig.follow, &RoomFollow::PutRoomOnEndPosition);
    // The club stays where the door reached it while the door glides in (then hides).
    On(a.endAnimation, p.roomRig.follow, &RoomFollow::StopFollowing);
    On(a.endAnimation, p.door.movement, &PlayerMovement::GlideIntoClub);
    On(a.endAnimation, p.hud.bar, &CoolnessBar::ShowEndPanel);
    On(a.endAnimation, p.hud.bar, &CoolnessBar::HideBar);
    On(a.endAnimation, p.hud.popups, &ScorePopups::EndRun);
    On(a.endAnimation, p.crowd.crowd, &CrowdController::ReactToRunScore);
    On(a.endAnimation, p.crowd.danceFloor, &DanceFloorPulse::ReactToRunScore);
    // Nothing is left to pause, and a restart now would race the waiting result.
    On(a.endAnimation, p.menus.pauseButton, &PauseMangerBehaviour::HideOnEndScreen);
    On(a.endAnimation, p.levelLabel.label, &UpdateLabelBehaviour::HideLabel);
    // The overlay goes before the result comes up over it.
    On(a.endAnimation, p.tutorial.controller, &TutorialController::HideTutorial);
}

// 8-11: the outcome, the result screen and leaving the level.
void WireResult(const GameAssets& a, const GameParts& p) {
    // 8. The outcome is recorded, felt and counted, and the result panel follows its delay.
    On(a.onWin, p.levelSystem.stars, &StarRecord::RecordResult);
    On(a.onLose, p.levelSystem.stars, &StarRecord::RecordResult);
    On(a.onWin, p.manager.gameManager, &GameManager::LevelWin);
    On(a.onLose, p.manager.gameManager, &GameManager::LevelFail);
    On(a.onLevelWin, p.manager.endPanel, &EndPanelBehaviour::ShowPanel);
    On(a.onLevelWin, p.feedback.levelWon, &FeedbackCue::Play);
    On(a.onLevelWin, p.services.analytics, &Varnock::TamoAdapter::Tamo_LevelComplete);
    On(a.onLevelFail, p.manager.endPanel, &EndPanelBehaviour::ShowPanel);
    On(a.onLevelFail, p.feedback.levelLost, &FeedbackCue::Play);
    // A lost level: the music drops, the guests stop dancing and the picture turns grey.
    On(a.onLevelFail, p.feedback.music, &MusicBehaviour::Drop);
    On(a.onLevelFail, p.roomRig.follow, &RoomFollow::EndPartyInRoom);
    On(a.onLevelFail, p.cameras.mood, &LookMood::TurnGrey);
    On(a.onLevelFail, p.services.analytics, &Varnock::TamoAdapter::Tamo_LevelFail);
    // The result screen: the pause button goes away and the card shows.
    On(a.onActivateWinScreen, p.menus.pauseButton, &PauseMangerBehaviour::HideOnEndScreen);
    On(a.onActivateWinScreen, p.menus.resultPanels, &ResultPanels::ShowWin);
    On(a.onActivateLoseScreen, p.menus.pauseButton, &PauseMangerBehaviour::HideOnEndScreen);
    On(a.onActivateLoseScreen, p.menus.resultPanels, &ResultPanels::ShowLose);
    // 9. Closing the card (its continue button) asks for the next level after a win and for
    //    the same level after a loss; so does the pause menu's restart.
    On(a.requestNextLevel, p.level.controller, &LevelController::CallNextLevel);
    // A restart before the result showed drops the waiting result.
    On(a.requestReloadLevel, p.manager.endPanel, &EndPanelBehaviour::CancelPanel);
    On(a.requestReloadLevel, p.level.controller, &LevelController::CallReload);
    // 10-11. After the fade-out the level system moves on and requests again (step 1).
    On(a.nextLevel, p.levelSystem.debugger, &LevelManagerDebugger::NextLevelRaise);
    On(a.reloadLevel, p.levelSystem.debugger, &LevelManagerDebugger::ReloadLevelRaise);
}

// Beside the road: the pause menu and the tutorial overlay.
void WireAsides(const PartAssets& s, const GameParts& p) {
    On(s.onOpenPanel, p.menus.pauseMenu, &PauseMenuPanel::Open);
    On(s.onClosePanel, p.menus.pauseMenu, &PauseMenuPanel::Close);
    On(s.showTutorialEvent, p.tutorial.overlay, &TutorialManager::Show);
    On(s.hideTutorialEvent, p.tutorial.overlay, &TutorialManager::Hide);
    // One tutorial text at a time: a stop's text puts the opening overlay away.
    On(s.tutorialStopBegan, p.tutorial.controller, &TutorialController::HideTutorial);
}

// The menus' buttons and switches; every button also clicks.
void WireMenus(const GameParts& p) {
    const MenusHandles& m = p.menus;
    OnClick(m.pauseButtonClick, m.pauseButton, &PauseMangerBehaviour::ClickedPauseButton);
    OnClick(m.pauseButtonClick, p.feedback.click, &FeedbackCue::Play);
    // A flipped switch shows its new picture and is saved at once.
    for (const MenuToggle& toggle : m.toggles) {
        OnClick(toggle.button, toggle.behaviour, &ToggleButtonBehaviour::Toggle);
        OnClick(toggle.button, p.feedback.click, &FeedbackCue::Play);
        OnFlip(toggle.variable, toggle.behaviour, &ToggleButtonBehaviour::UpdateSprite);
        OnFlip(toggle.variable, m.pauseButton, &PauseMangerBehaviour::Save);
    }
    const MenuToggle& motion = m.reducedMotionToggle;
    OnClick(motion.button, motion.behaviour, &ToggleButtonBehaviour::Toggle);
    OnClick(motion.button, p.feedback.click, &FeedbackCue::Play);
    OnFlip(motion.variable, motion.behaviour, &ToggleButtonBehaviour::UpdateSprite);
    OnFlip(motion.variable, m.pauseButton, &PauseMangerBehaviour::SaveReducedMotion);
    // A tap beside the menu's card resumes, as its Resume button does.
    OnClick(m.besideMenu, m.pauseButton, &PauseMangerBehaviour::ClickedPauseButton);
    OnClick(m.besideMenu, p.feedback.click, &FeedbackCue::Play);
    OnClick(m.resumeButton, m.pauseButton, &PauseMangerBehaviour::ClickedPauseButton);
    OnClick(m.resumeButton, p.feedback.click, &FeedbackCue::Play);
    // Restarting closes the menu first: the transition's fade runs on game time.
    OnClick(m.restartButton, m.pauseButton, &PauseMangerBehaviour::ClickedPauseButton);
    OnClick(m.restartButton, m.restart, &UIPauseMenuReload::Reload);
    OnClick(m.restartButton, p.feedback.click, &FeedbackCue::Play);
    // Each card's stars are heard as they light; its button closes it.
    for (const auto& summary : m.resultSummaries)
        OnStar(summary, m.resultPanels, &ResultPanels::PlayStarCue);
    for (const auto& button : m.continueButtons) {
        OnClick(button, p.feedback.click, &FeedbackCue::Play);
        OnClick(button, m.resultPanels, &ResultPanels::Close);
    }
}

}  // namespace

void WireLevelRoad(const GameAssets& road, const PartAssets& assets, const GameParts& parts) {
    WireLevelRequest(road, parts);
    WireRun(road, parts);
    WireResult(road, parts);
    WireAsides(assets, parts);
    WireMenus(parts);
}

}  // namespace app
