// The interface of the composed game: feedback, the menus, the level label, the tutorial and
// the outside services, built on the parts of the level road (game_composition.cpp).
#include "app/chapter_look.h"
#include "app/game_composition.h"
#include "app/parts/game_parts.h"
#include "game_flow/game_manager.h"
#include "game_flow/star_record.h"
#include "gameplay/coolness_bar.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world.h"

namespace app {

void Game::BuildInterface(GameParts& p, const PartAssets& s) {
    platform::Scene& scene = world_->GetScene();
    const GameAssets& a = assets_;

    FeedbackDef feedback;
    feedback.audioSwitch = s.audioSwitch;
    feedback.vibrationSwitch = s.vibrationSwitch;
    feedback.reducedMotion = s.reducedMotion;
    feedback.pauseMenuOpen = s.menuOpen;
    feedback.sounds = &s.sounds;
    feedback.shakeRig = p.cameras.shakeRig;
    feedback.shakeStrength = s.shakeStrength;
    feedback.strongerShakeStrength = s.strongerShakeStrength;
    p.feedback = BuildFeedback(scene, feedback);

    MenusDef menus;
    menus.hud = p.hud.hud;
    menus.audioSwitch = s.audioSwitch;
    menus.vibrationSwitch = s.vibrationSwitch;
    menus.reducedMotion = s.reducedMotion;
    menus.menuOpen = s.menuOpen;
    menus.onOpenPanel = s.onOpenPanel;
    menus.onClosePanel = s.onClosePanel;
    menus.hidePauseOnEndScreen = s.hidePauseOnEndScreen;
    menus.requestReloadLevel = a.requestReloadLevel;
    menus.gameManager = p.manager.gameManager;
    menus.starCues = p.feedback.stars;
    menus.levelsPlayed = a.levelsPlayed;
    menus.coolness = a.coolness;
    menus.totalCoolness = a.totalCoolness;
    menus.filterWin = a.filterWin;
    menus.twoStarShare = a.twoStarShare;
    menus.threeStarShare = a.threeStarShare;
    menus.bestStars = a.bestStars;
    menus.starTotal = a.starTotal;
    menus.mostStars = p.levelSystem.stars->MostTotal();
    menus.setCleared = a.setCleared;
    p.menus = BuildMenus(menus);

    p.levelLabel = BuildLevelLabel({p.hud.hud, a.levelsPlayed, s.hideLabelAtLevelEnd});
    ChapterBannerDef banner;
    banner.worldCamera = p.cameras.mainCamera;
    p.chapterBanner = BuildChapterBanner(scene, banner);
    // The chapter's look reaches the light, the music, the dance floor and the banner, which
    // are built after the track.
    ChapterLookBehaviour& look = *p.track.chapterLook;
    look.camera = p.cameras.mainCamera;
    look.music = p.feedback.music;
    look.danceFloor = p.crowd.danceFloor;
    look.banner = p.chapterBanner.banner;

    TutorialDef tutorial;
    tutorial.hud = p.hud.hud;
    tutorial.swipe = s.swipeTutorial;
    tutorial.overlaySpeed = s.tutorialSpeed;
    tutorial.showOverlayText = s.showTutorialText;
    tutorial.showTutorialEvent = s.showTutorialEvent;
    tutorial.hideTutorialEvent = s.hideTutorialEvent;
    tutorial.currentLevelObject = a.currentLevelObject;
    tutorial.stopTime = s.tutorialStopTime;
    tutorial.playerSpeed = a.playerSpeed;
    tutorial.coolnessBar = p.hud.bar->GetTransform();
    tutorial.itemParent = p.track.itemParent;
    tutorial.door = p.door.door->GetTransform();
    tutorial.stopBegan = s.tutorialStopBegan;
    tutorial.showTutorial = a.showTutorial;
    p.tutorial = BuildTutorial(scene, tutorial);

    // Drawn last, so above the tutorial's text and hand.
    BringMenusToFront(p.menus, *p.hud.hud);
    // The open pause menu stays readable when a pause holds a fade (the reveal of a level).
    p.menus.menuLayer = BuildMenuLayer(scene, p.menus, *p.hud.hud);

    p.services = BuildServices(scene, {p.manager.gameManager->GetObject(), a.levelsPlayed});
}

}  // namespace app
