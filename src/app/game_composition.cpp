/*
 * Loads the content and turns it into a running scene: shared variables and signals are created in
 * the registry, scene parts are built around them, and the parts are then wired together. The
 * parts communicate through those shared objects; the door, the crowd and the HUD, for example,
 * are handed the same coolness counters. Results gather in one GameParts, where later builders
 * find the references they need, so the order of the build steps matters.
 */
#include "app/game_composition.h"

#include "app/club_look.h"
#include "app/level_road.h"
#include "app/parts/game_parts.h"
#include "app/procedural_assets.h"
#include "level_content/content_loading.h"
#include "level_content/room_library.h"
#include "level_content/track_placer.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/tutorial_type.h"

namespace app {

// Loading comes first because CreateAssets reads tuning_ and BuildPlayParts dereferences content_.
// When the report is not Ok, the half-made game is destroyed on the way out, and its destructor
// clears the world's scene in that case too.
std::unique_ptr<Game> Game::Create(platform::World& world, const std::filesystem::path& contentDir,
                                   const GameSettings& settings, ContentReport& report) {
    // The constructor is private and out of reach of std::make_unique, hence the plain new.
    // LoadContent then receives the default tuning by address.
    auto game = std::unique_ptr<Game>(new Game(world, Tuning{}));
    LoadContent(contentDir, game->registry_, report, &game->content_, &game->tuning_);
    if (!report.Ok()) return nullptr;
    game->CreateAssets();
    game->Build(settings);
    return game;
}

Game::Game(platform::World& world, Tuning tuning) : world_(&world), tuning_(tuning) {}

// Members are destroyed after this body ends, so the registry and the content still exist while
// the scene is cleared. The world is used here, so it has to outlive the game.
Game::~Game() {
    // The scene's components point at the assets this game owns: they go first.
    world_->GetScene().Clear();
}

// Keeps plain pointers to objects that the registry holds. It has to run after the content is
// loaded, since four of them start from tuning_, and before Build, which copies these pointers
// into the builders' definitions.
void Game::CreateAssets() {
    AssetRegistry& r = registry_;
    GameAssets& a = assets_;
    a.gameState = &r.Create<SharedBool>("gameState");
    a.currentLevel = &r.Create<SharedInt>("currentLevel");
    a.levelsPlayed = &r.Create<SharedInt>("levelsPlayed");
    a.currentLevelObject = &r.Create<SharedObject>("currentLevelObject");
    a.totalCoolness = &r.Create<SharedInt>("totalCoolness");
    a.coolness = &r.Create<SharedInt>("coolness");
    a.playerSpeed = &r.Create<SharedFloat>("playerSpeed", tuning_.doorSpeed);
    a.filterWin = &r.Create<SharedFloat>("filterWin", tuning_.filterWin);
    a.twoStarShare = &r.Create<SharedFloat>("twoStarShare", tuning_.twoStarShare);
    a.threeStarShare = &r.Create<SharedFloat>("threeStarShare", tuning_.threeStarShare);
    a.starsEarned = &r.Create<SharedInt>("starsEarned");
    a.bestStars = &r.Create<SharedInt>("bestStars");
    a.starTotal = &r.Create<SharedInt>("starTotal");
    a.setCleared = &r.Create<SharedBool>("setCleared");
    a.requestLevel = &r.Create<IntSignal>("requestLevel");
    a.dataLoaded = &r.Create<IntSignal>("dataLoaded");
    a.unlockedNewLevel = &r.Create<Signal>("unlockedNewLevel");
    a.onLevelLoaded = &r.Create<Signal>("onLevelLoaded");
    // The registered name can differ from the field: onGameplayStart is registered as
    // "OnGameplayStart", while onWin keeps its spelling. Search for the string when tracing a
    // name.
    a.onGameplayStart = &r.Create<Signal>("OnGameplayStart");
    a.onLevelWin = &r.Create<Signal>("OnLevelWin");
    a.onLevelFail = &r.Create<Signal>("OnLevelFail");
    a.onLevelRetry = &r.Create<Signal>("OnLevelRetry");
    a.requestNextLevel = &r.Create<Signal>("RequestNextLevel");
    a.requestReloadLevel = &r.Create<Signal>("RequestReloadLevel");
    a.nextLevel = &r.Create<Signal>("nextLevel");
    a.reloadLevel = &r.Create<Signal>("reloadLevel");
    a.showTutorial = &r.Create<Signal>("showTutorial");
    a.onCoolItemEnter = &r.Create<Signal>("onCoolItemEnter");
    a.onLameItemEnter = &r.Create<Signal>("onLameItemEnter");
    a.onHitWall = &r.Create<Signal>("onHitWall");
    a.endAnimation = &r.Create<Signal>("endAnimation");
    a.onWin = &r.Create<Signal>("onWin");
    a.onLose = &r.Create<Signal>("onLose");
    a.onActivateWinScreen = &r.Create<Signal>("OnActivateWinScreen");
    a.onActivateLoseScreen = &r.Create<Signal>("OnActivateLoseScreen");
}

// Creates the assets that the builders need but GameAssets does not list. The returned struct
// lives in a local of Build, while the pointers in it lead to registry objects that last beyond
// that call.
PartAssets Game::CreatePartAssets(const GameSettings& settings) {
    AssetRegistry& r = registry_;
    const Tuning& t = tuning_;
    PartAssets s;
    s.joySens = &r.Create<ConstFloat>("joySens", t.joySens);
    s.sidesLimit = &r.Create<ConstFloat>("sidesLimit", t.sidesLimit);
    s.trackLimits = &r.Create<ConstFloat>("trackLimits", t.trackLimits);
    s.delayToShowEndPanel = &r.Create<ConstFloat>("delayToShowEndPanel", t.delayToShowEndPanel);
    s.fadeDuration = &r.Create<ConstFloat>("fadeDuration", t.fadeDuration);
    s.winFilterPercentage = &r.Create<ConstFloat>("winFilterPercentage", t.winFilterPercentage);
    s.shakeStrength = &r.Create<SharedFloat>("shakeStrength", t.shakeStrength);
    s.strongerShakeStrength =
        &r.Create<SharedFloat>("strongerShakeStrength", t.strongerShakeStrength);
    s.tutorialStopTime = &r.Create<SharedFloat>("tutorialStopTime", t.tutorialStopTime);
    // Sound and vibration start switched on. The feedback and the menus receive these same
    // switches, so a change made through one is seen by the other.
    s.audioSwitch = &r.Create<SharedBool>("audioON", true);
    s.vibrationSwitch = &r.Create<SharedBool>("vibrationON", true);
    s.reducedMotion = &r.Create<SharedBool>("reducedMotion", settings.reducedMotion);
    s.menuOpen = &r.Create<SharedBool>("pauseMenuOpen");
    s.onOpenPanel = &r.Create<Signal>("onOpenPanel");
    s.onClosePanel = &r.Create<Signal>("onClosePanel");
    s.hidePauseOnEndScreen = &r.Create<ConstBool>("isToHideOnEndScreen", true);
    s.hideLabelAtLevelEnd = &r.Create<ConstBool>("isToHideAtLevelEnd", true);
    s.showTutorialEvent = &r.Create<Signal>("showTutorialEvent");
    s.hideTutorialEvent = &r.Create<Signal>("hideTutorialEvent");
    s.tutorialStopBegan = &r.Create<Signal>("tutorialStopBegan");
    s.swipeTutorial = &r.Create<Varnock::VUI::Shared::TutorialType>("tutorial/swipe");
    // The frames must be set before the times, which get one entry for each frame. With eight
    // frames of 0.12 s, a full cycle lasts 0.96 s.
    s.swipeTutorial->sprites = SwipeTutorialFrames();
    // Each picture stays 0.12 s, so the eight pictures swing once a second.
    s.swipeTutorial->times.assign(s.swipeTutorial->sprites.size(),
                                  0.12f * Varnock::VUI::Shared::TutorialType::kTimeUnitsPerSecond);
    s.swipeTutorial->text = "Drag to steer the door";
    s.tutorialSpeed = &r.Create<SharedFloat>("tutorialSpeed", 1.0f);
    s.showTutorialText = &r.Create<SharedBool>("isToShowTutorialText", true);
    s.sounds = CreateGameSoundSets(r);
    return s;
}

// The interface reads the HUD, cameras, manager and track that the play parts have filled in, and
// the wiring takes the finished parts, so the three calls in the middle cannot trade places.
void Game::Build(const GameSettings& settings) {
    platform::Scene& scene = world_->GetScene();
    // Every component below is created with its fields set before its creation moment runs,
    // and its required references are checked when this scope closes.
    platform::Scene::BuildScope build(scene);
    const PartAssets assets = CreatePartAssets(settings);
    parts_ = std::make_unique<GameParts>();
    GameParts& parts = *parts_;
    BuildPlayParts(parts, assets, settings);
    BuildInterface(parts, assets);
    WireLevelRoad(assets_, assets, parts);

    // Copied out at the end because the references exist only now: the door and the item parent
    // come from the play parts, the buttons from the interface.
    handles_.door = parts.door.door;
    handles_.doorMovement = parts.door.movement;
    handles_.itemParent = parts.track.itemParent;
    handles_.continueButtons = parts.menus.continueButtons;
    handles_.pauseButton = parts.menus.pauseButton->GetObject();
    view_.door = parts.door.door->GetTransform();
    view_.roomRig = parts.roomRig.roomParent;
    view_.hud = parts.hud.hud->GetTransform();
    view_.menuLayer = parts.menus.menuLayer;
    view_.pauseMenuOpen = assets.menuOpen;
}

namespace {

// Gathers pointers for the level system without creating anything. The win share and the star
// shares are the same variables the HUD receives, so a value written for a new level is visible to
// the bar.
LevelSystemDef LevelSystemDefOf(const GameAssets& a, const ContentLibrary& content,
                                const GameSettings& settings) {
    LevelSystemDef def;
    def.levelSet = content.LevelSet();
    def.tutorialLevels = content.TutorialLevels();
    def.currentLevel = a.currentLevel;
    def.levelsPlayed = a.levelsPlayed;
    def.currentLevelObject = a.currentLevelObject;
    def.requestLevel = a.requestLevel;
    def.dataLoaded = a.dataLoaded;
    def.unlockedNewLevel = a.unlockedNewLevel;
    def.onLevelLoaded = a.onLevelLoaded;
    def.coolness = a.coolness;
    def.totalCoolness = a.totalCoolness;
    def.filterWin = a.filterWin;
    def.twoStarShare = a.twoStarShare;
    def.threeStarShare = a.threeStarShare;
    def.starsEarned = a.starsEarned;
    def.bestStars = a.bestStars;
    def.starTotal = a.starTotal;
    def.setCleared = a.setCleared;
    // Both settings are optionals, so one that was left out stays distinct from level 0 or from
    // false.
    def.forceLevel = settings.forceLevel;
    def.skipLevels = settings.skipLevels;
    return def;
}

GameManagerDef GameManagerDefOf(const GameAssets& a, const PartAssets& s) {
    GameManagerDef def;
    def.gameState = a.gameState;
    def.delayToShowEndPanel = s.delayToShowEndPanel;
    def.onGameplayStart = a.onGameplayStart;
    def.onLevelWin = a.onLevelWin;
    def.onLevelFail = a.onLevelFail;
    def.onLevelRetry = a.onLevelRetry;
    def.requestNextLevel = a.requestNextLevel;
    def.requestReloadLevel = a.requestReloadLevel;
    def.onActivateWinScreen = a.onActivateWinScreen;
    def.onActivateLoseScreen = a.onActivateLoseScreen;
    return def;
}

// Starts from the default door and fills in the shared references, so a field not named here, such
// as the startPosition the cameras read, keeps the default's value. The opening and wall widths
// also go to DefaultTrackDef in BuildPlayParts; change both calls together, or the door and the
// track disagree.
DoorDef DoorDefOf(const Tuning& t, const GameAssets& a, const PartAssets& s) {
    DoorDef def = DefaultDoorDef(t.doorOpeningHalfWidth, t.doorWallWidth);
    def.playerSpeed = a.playerSpeed;
    def.trackLimits = s.trackLimits;
    def.coolness = a.coolness;
    def.totalCoolness = a.totalCoolness;
    def.onCoolItemEnter = a.onCoolItemEnter;
    def.onLameItemEnter = a.onLameItemEnter;
    def.onHitWall = a.onHitWall;
    return def;
}

// Reads finished parts, so the track, room rig, door, cameras and crowd must be built before the
// call; otherwise their references would be copied while still empty.
LevelControllerDef LevelControllerDefOf(const GameAssets& a, const GameParts& p,
                                        StarShares defaultStars) {
    LevelControllerDef def;
    def.trackPlacer = p.track.placer;
    def.roomParent = p.roomRig.roomParent;
    def.roomRig = p.roomRig.follow;
    def.door = p.door.movement;
    def.doorOpening = p.door.opening;
    def.roomCamera = p.cameras.roomCamera;
    def.endCameraFollow = p.cameras.endCameraFollow;
    def.endCamera = p.cameras.endCamera;
    def.crowd = p.crowd.crowd;
    def.currentLevelObject = a.currentLevelObject;
    def.totalCoolness = a.totalCoolness;
    def.twoStarShare = a.twoStarShare;
    def.threeStarShare = a.threeStarShare;
    def.defaultStars = defaultStars;
    def.showTutorial = a.showTutorial;
    def.reloadLevel = a.reloadLevel;
    def.nextLevel = a.nextLevel;
    return def;
}

}  // namespace

// The parts the level road runs through, in the order their objects are created.
void Game::BuildPlayParts(GameParts& p, const PartAssets& s, const GameSettings& settings) {
    platform::Scene& scene = world_->GetScene();
    const GameAssets& a = assets_;
    const Tuning& t = tuning_;
    p.levelSystem = BuildLevelSystem(scene, LevelSystemDefOf(a, *content_, settings));
    p.manager = BuildGameManager(scene, GameManagerDefOf(a, s));
    p.input = BuildInput(scene, {s.joySens, s.sidesLimit});

    // The track takes its limit as a plain number, while the door gets the trackLimits asset made
    // from the same tuning value.
    TrackDef track = DefaultTrackDef(t.trackLimits, t.doorOpeningHalfWidth, t.doorWallWidth);
    track.library = content_->Library();
    track.endAnimation = a.endAnimation;
    track.currentLevelObject = a.currentLevelObject;
    p.track = BuildTrack(scene, track);
    // Kept in a local because the cameras need its startPosition further down.
    const DoorDef door = DoorDefOf(t, a, s);
    p.door = BuildDoor(scene, door);
    // Lane changers step aside as the door comes near.
    p.track.placer->door = platform::Ref<platform::Transform>(p.door.door->GetTransform());
    p.roomRig = BuildRoomRig(scene, {p.door.door, t.roomFollowDistance});

    // The cameras take references to the door, the end track and the end view, so the door and the
    // track have to exist by now.
    CameraDef cameras;
    cameras.fadeDuration = s.fadeDuration;
    cameras.doorStart = door.startPosition;
    cameras.door = p.door.door;
    cameras.endTrack = p.track.endTrack;
    cameras.endView = p.track.endView;
    p.cameras = BuildCameras(scene, cameras);

    HudDef hud;
    hud.worldCamera = p.cameras.mainCamera;
    hud.filterWin = a.filterWin;
    hud.twoStarShare = a.twoStarShare;
    hud.threeStarShare = a.threeStarShare;
    hud.coolness = a.coolness;
    hud.totalCoolness = a.totalCoolness;
    hud.onWin = a.onWin;
    hud.onLose = a.onLose;
    hud.door = platform::Ref<platform::Transform>(p.door.door->GetTransform());
    p.hud = BuildHud(scene, hud);
    // These values are given by position, so their order has to match the members of the crowd's
    // definition.
    p.crowd = BuildCrowd(
        {p.track.endTrack, kCrowdSize, s.winFilterPercentage, a.coolness, a.totalCoolness});
    // Comes last because its definition collects references from the parts above, down to the
    // crowd.
    p.level = BuildLevelController(scene, LevelControllerDefOf(a, p, t.DefaultStars()));
}

}  // namespace app
