#include "app/game_composition.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"

#include "effects/fade_camera.h"
#include "effects/particle_controller.h"
#include "game_flow/end_panel_behaviour.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_controller.h"
#include "game_flow/level_loader_async.h"
#include "game_flow/level_manager_debugger.h"
#include "game_flow/level_save_manager.h"
#include "gameplay/camera_auto_fov.h"
#include "gameplay/camera_follow.h"
#include "gameplay/coolness_bar.h"
#include "gameplay/crowd_controller.h"
#include "gameplay/door_detection.h"
#include "gameplay/door_frame_controller.h"
#include "gameplay/end_track_detection.h"
#include "gameplay/input_manager.h"
#include "gameplay/lock_camera_z.h"
#include "gameplay/player_movement.h"
#include "gameplay/wall_detection.h"
#include "level_content/content_loading.h"
#include "level_content/room_follow.h"
#include "level_content/room_library.h"
#include "level_content/room_scene_animation.h"
#include "level_content/track_placer.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/rect_transform.h"
#include "platform/rigidbody.h"
#include "platform/transform.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "shared/bind.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace app {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Transform;

// Listeners that call a component's handler while it exists.
template <class T, class Base>
void Listen(Signal* signal, T& target, void (Base::*handler)()) {
    signal->AddListener(Bind(Ref<Base>(target), handler));
}
template <class T, class Base>
void Listen(IntSignal* signal, T& target, void (Base::*handler)(int)) {
    signal->AddListener(Bind(Ref<Base>(target), handler));
}
// A handler that takes no payload, bound to a signal that carries one.
template <class T, class Base>
void ListenIgnoringPayload(IntSignal* signal, T& target, void (Base::*handler)()) {
    signal->AddListener(BindIgnoringPayload<int>(Ref<Base>(target), handler));
}

}  // namespace

std::unique_ptr<Game> Game::Create(platform::World& world, const std::filesystem::path& contentDir,
                                   const GameSettings& settings, ContentReport& report) {
    auto game = std::unique_ptr<Game>(new Game(world, Tuning{}));
    LoadContent(contentDir, game->registry_, report, &game->content_, &game->tuning_);
    if (!report.Ok()) return nullptr;
    game->CreateAssets();
    game->Build(settings);
    return game;
}

Game::~Game() {
    // The scene's components point at the assets this game owns: they go first.
    world_->GetScene().Clear();
}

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
    a.requestLevel = &r.Create<IntSignal>("requestLevel");
    a.dataLoaded = &r.Create<IntSignal>("dataLoaded");
    a.unlockedNewLevel = &r.Create<Signal>("unlockedNewLevel");
    a.onLevelLoaded = &r.Create<Signal>("onLevelLoaded");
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

void Game::Build(const GameSettings& settings) {
    platform::Scene& scene = world_->GetScene();
    const GameAssets& a = assets_;
    const Tuning& t = tuning_;
    AssetRegistry& r = registry_;
    // Every component below is created with its fields set before its creation moment runs.
    platform::Scene::BuildScope build(scene);

    // ---- The level system: debugger, progress store and loader. ----
    SceneObject& levelSystem = scene.CreateObject("LevelSystem");
    auto& debugger = levelSystem.AddComponent<Varnock::LevelManager::LevelManagerDebugger>();
    debugger.levelSet = content_->LevelSet();
    debugger.currentLevel = IntRef(a.currentLevel);
    debugger.requestLevel = a.requestLevel;
    debugger.unlockedNewLevel = a.unlockedNewLevel;
    debugger.skippableLevelsIndex = content_->TutorialLevels();
    debugger.forceLevel = settings.forceLevel.has_value();
    debugger.forceLevelIndex = settings.forceLevel.value_or(0);
    SceneObject& progress = Child(levelSystem, "LevelProgress");
    auto& saveManager = progress.AddComponent<Varnock::LevelManager::LevelSaveManager>();
    saveManager.levelSet = content_->LevelSet();
    saveManager.tutorialLevels = content_->TutorialLevels();
    saveManager.dataLoaded = a.dataLoaded;
    saveManager.currentLevel = a.currentLevel;
    saveManager.levelsPlayed = a.levelsPlayed;
    auto& loader = progress.AddComponent<Varnock::LevelManager::LevelLoaderAsync>();
    loader.levelSet = content_->LevelSet();
    loader.onLevelLoaded = a.onLevelLoaded;
    loader.currentLevelObject = a.currentLevelObject;

    // ---- The game manager and the result panel. ----
    SceneObject& manager = scene.CreateObject("GameManager");
    auto& gameManager = manager.AddComponent<GameManager>();
    gameManager.OnGameplayStart = a.onGameplayStart;
    gameManager.OnLevelWin = a.onLevelWin;
    gameManager.OnLevelFail = a.onLevelFail;
    gameManager.OnLevelRetry = a.onLevelRetry;
    gameManager.RequestNextLevel = a.requestNextLevel;
    gameManager.RequestReloadLevel = a.requestReloadLevel;
    gameManager.gameState = a.gameState;
    auto& endPanel = manager.AddComponent<EndPanelBehaviour>();
    endPanel.gameState = a.gameState;
    endPanel.delayToShowEndPanel =
        &r.Create<ConstFloat>("delayToShowEndPanel", t.delayToShowEndPanel);
    endPanel.OnActivateWinScreen = a.onActivateWinScreen;
    endPanel.OnActivateLoseScreen = a.onActivateLoseScreen;

    // ---- The touch input. ----
    SceneObject& inputObject = scene.CreateObject("Input");
    auto& input = inputObject.AddComponent<InputManager>();
    input.joySens = &r.Create<ConstFloat>("joySens", t.joySens);
    input.sidesLimit = &r.Create<ConstFloat>("sidesLimit", t.sidesLimit);

    // ---- The track: its body, the items' parent and the end-of-track trigger. ----
    SceneObject& track = scene.CreateObject("Track");
    SceneObject& trackBody = Child(track, "TrackBody");
    {
        // One unit long from its pivot at z = 0; the track placer stretches it along z.
        auto& renderer = Child(trackBody, "Surface").AddComponent<platform::MeshRenderer>();
        renderer.mesh = platform::Mesh::Box(
            {2.0f * (t.trackLimits + t.doorOpeningHalfWidth + t.doorWallWidth), 0.1f, 1.0f},
            {0.16f, 0.12f, 0.22f, 1.0f});
        renderer.GetTransform().SetLocalPosition({0.0f, -0.05f, 0.5f});
    }
    SceneObject& itemParent = Child(track, "Items");
    SceneObject& endTrack = Child(track, "EndTrack");
    endTrack.SetTag("EndTrack");
    SceneObject& endTrigger = Child(endTrack, "EndTrigger");
    AddTrigger(endTrigger, {20.0f, 4.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    auto& endDetection = endTrigger.AddComponent<EndTrackDetection>();
    endDetection.endAnimation = a.endAnimation;
    // Where the club stands at the end of a run, and where the camera looks at it from.
    SceneObject& roomEndPosition = Child(endTrack, "RoomEndPosition");
    roomEndPosition.GetTransform().SetLocalPosition({0.0f, 0.0f, 8.0f});
    SceneObject& endView = Child(endTrack, "EndView");
    endView.GetTransform().SetLocalPosition({0.0f, 9.0f, -6.0f});
    endView.GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});

    auto& placer = track.AddComponent<TrackPlacer>();
    placer.library = content_->Library();
    placer.itemParent = Ref<Transform>(itemParent.GetTransform());
    placer.trackTransform = Ref<Transform>(trackBody.GetTransform());
    placer.endTrackPrefab = Ref<SceneObject>(endTrack);

    // ---- The door: it moves; its opening scores, its side walls sweep items away. ----
    SceneObject& door = scene.CreateObject("Door");
    door.GetTransform().SetPosition(PlayerMovement::kRestartPosition);
    auto& movement = door.AddComponent<PlayerMovement>();
    movement.playerSpeed = a.playerSpeed;
    movement.trackLimits = &r.Create<ConstFloat>("trackLimits", t.trackLimits);
    auto& doorBody = door.AddComponent<platform::Rigidbody>();
    doorBody.isKinematic = true;
    doorBody.useGravity = false;
    {
        // Child 0 is the visible door, which HideDoor hides at the end of a run.
        SceneObject& frame = Child(door, "DoorFrame");
        auto& frameController = frame.AddComponent<DoorFrameController>();
        frameController.Width = 2.0f * t.doorOpeningHalfWidth;
        frameController.Height = 2.2f;
        SceneObject& rig = Child(frame, "DoorFrame_Root_JNT");
        SceneObject& bottomRight = Child(rig, DoorFrameController::kBottomRightJoint);
        Child(bottomRight, DoorFrameController::kTopRightJoint);
        SceneObject& bottomLeft = Child(rig, DoorFrameController::kBottomLeftJoint);
        Child(bottomLeft, DoorFrameController::kTopLeftJoint);
        for (float side : {-1.0f, 1.0f}) {
            auto& post = Child(frame, side < 0 ? "LeftPost" : "RightPost")
                             .AddComponent<platform::MeshRenderer>();
            post.mesh = platform::Mesh::Box({0.15f, 2.2f, 0.2f}, {0.95f, 0.8f, 0.3f, 1.0f});
            post.GetTransform().SetLocalPosition({side * t.doorOpeningHalfWidth, 1.1f, 0.0f});
            auto& wall = Child(frame, side < 0 ? "LeftWallBody" : "RightWallBody")
                             .AddComponent<platform::MeshRenderer>();
            wall.mesh =
                platform::Mesh::Box({t.doorWallWidth, 1.6f, 0.15f}, {0.35f, 0.1f, 0.45f, 1.0f});
            wall.GetTransform().SetLocalPosition(
                {side * (t.doorOpeningHalfWidth + 0.5f * t.doorWallWidth), 0.8f, 0.0f});
        }
        frameController.Resize();
    }
    SceneObject& opening = Child(door, "Opening");
    AddTrigger(opening, {2.0f * t.doorOpeningHalfWidth, 2.0f, 0.4f}, {0.0f, 1.0f, 0.0f});
    auto& detection = opening.AddComponent<DoorDetection>();
    detection.coolness = a.coolness;
    detection.totalCoolness = a.totalCoolness;
    detection.onCoolItemEnter = a.onCoolItemEnter;
    detection.onLameItemEnter = a.onLameItemEnter;
    detection.coolEnter = Ref<platform::ParticleSystem>(
        AddBurst(Child(opening, "CoolBurst"), 24, {1.0f, 0.85f, 0.2f, 1.0f}, 3.0f));
    detection.lameEnter = Ref<platform::ParticleSystem>(
        AddBurst(Child(opening, "LameBurst"), 16, {0.4f, 0.45f, 0.5f, 1.0f}, 1.5f));
    const auto disappear = platform::MakeTemplate("FxDisappear", [](SceneObject& root) {
        auto& particles = AddBurst(root, 20, {0.8f, 0.8f, 0.9f, 1.0f}, 2.0f);
        root.AddComponent<ParticleController>().particles =
            Ref<platform::ParticleSystem>(particles);
    });
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& wall = Child(door, side < 0 ? "LeftWall" : "RightWall");
        AddTrigger(wall, {t.doorWallWidth, 2.0f, 0.4f},
                   {side * (t.doorOpeningHalfWidth + 0.5f * t.doorWallWidth), 1.0f, 0.0f});
        auto& wallDetection = wall.AddComponent<WallDetection>();
        wallDetection.fxDisappear = disappear;
        wallDetection.onHitWall = a.onHitWall;
    }
    SceneObject& playerCollider = Child(door, "PlayerCollider");
    playerCollider.SetTag("Player");
    AddTrigger(playerCollider, {0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.0f});

    // ---- The room parent trails the door; each level's club room comes in below it. ----
    SceneObject& roomParent = scene.CreateObject("RoomParent");
    auto& roomFollow = roomParent.AddComponent<RoomFollow>();
    roomFollow.playerTargetVehicle = Ref<SceneObject>(door);
    roomFollow.zFollowDistance = t.roomFollowDistance;

    // ---- Cameras: the main camera with the fader; the room camera; the end camera. ----
    SceneObject& mainCameraObject = scene.CreateObject("MainCamera");
    mainCameraObject.SetTag("MainCamera");
    // A deep night-club purple behind everything (the far track fades into it).
    auto& mainCamera = mainCameraObject.AddComponent<platform::Camera>();
    mainCamera.backgroundColor = {0.05f, 0.02f, 0.09f, 1.0f};
    mainCameraObject.AddComponent<CameraAutoFOV>();
    auto& fader = mainCameraObject.AddComponent<FadeCamera>();
    fader.fadeDuration = &r.Create<ConstFloat>("fadeDuration", t.fadeDuration);
    fader.startFaded = true;

    SceneObject& roomCameraObject = scene.CreateObject("RoomCamera");
    auto& roomCamera = roomCameraObject.AddComponent<platform::VirtualCamera>();
    roomCamera.priority = 10;
    roomCameraObject.AddComponent<LockCameraZ>().m_XPosition = 0.0f;

    SceneObject& endCameraObject = scene.CreateObject("EndCamera");
    // It trails the door with the room camera's pose, so taking over at the end does not jump.
    endCameraObject.GetTransform().SetPosition(
        {0.0f, 9.9f, PlayerMovement::kRestartPosition.z - 9.4f});
    endCameraObject.GetTransform().SetEulerAngles({33.0f, 0.0f, 0.0f});
    auto& endCamera = endCameraObject.AddComponent<platform::VirtualCamera>();
    endCamera.body = platform::CameraBody::None;
    endCamera.priority = 1;
    auto& cameraFollow = endCameraObject.AddComponent<CameraFollow>();
    cameraFollow.targetObject = Ref<SceneObject>(door);
    cameraFollow.zFollowDistance = 9.4f;
    cameraFollow.endAnimationTransform = Ref<Transform>(endView.GetTransform());
    SceneObject& smoke = Child(endTrack, "Smoke");
    AddBurst(smoke, 40, {0.85f, 0.85f, 0.9f, 0.8f}, 1.2f);
    cameraFollow.smokeParticle = Ref<SceneObject>(smoke);

    // ---- HUD: the coolness bar. ----
    SceneObject& hud = scene.CreateObject("HUD");
    auto& hudCanvas = hud.AddComponent<platform::Canvas>();
    hudCanvas.referenceResolution = {540.0f, 960.0f};
    // Drawn with the camera's picture, so the black fades between levels cover it too.
    hudCanvas.renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    hudCanvas.worldCamera = Ref<platform::Camera>(mainCamera);
    SceneObject& barObject = Child(hud, "CoolnessBar");
    auto& barRect = barObject.AddComponent<platform::RectTransform>();
    barRect.anchorMin = barRect.anchorMax = {0.5f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    barRect.anchoredPosition = {0.0f, -90.0f};
    barRect.sizeDelta = {360.0f, 40.0f};
    barObject.GetTransform().SetLocalScale(glm::vec3(0.0f));
    auto& barBack = barObject.AddComponent<platform::Image>();
    barBack.color = {0.1f, 0.05f, 0.15f, 0.85f};
    SceneObject& fillObject = Child(barObject, "Fill");
    auto& fillRect = fillObject.AddComponent<platform::RectTransform>();
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {1.0f, 1.0f};
    fillRect.sizeDelta = {-8.0f, -8.0f};
    auto& fill = fillObject.AddComponent<platform::Image>();
    fill.type = platform::ImageType::Filled;
    fill.fillAmount = 0.0f;
    fill.color = {1.0f, 0.35f, 0.75f, 1.0f};
    SceneObject& emojiObject = Child(barObject, "Emoji");
    auto& emojiRect = emojiObject.AddComponent<platform::RectTransform>();
    emojiRect.anchorMin = emojiRect.anchorMax = {0.0f, 0.5f};
    emojiRect.anchoredPosition = {-36.0f, 0.0f};
    emojiRect.sizeDelta = {64.0f, 64.0f};
    auto& emoji = emojiObject.AddComponent<platform::Image>();
    auto& bar = barObject.AddComponent<CoolnessBar>();
    bar.barFill = Ref<platform::Image>(fill);
    bar.emojiHolder = Ref<platform::Image>(emoji);
    bar.emojis = EmojiSprites();
    bar.filterWin = a.filterWin;
    bar.totalCoolness = a.totalCoolness;
    bar.onWin = a.onWin;
    bar.onLose = a.onLose;

    // ---- The crowd of the club, at the end of the track. ----
    SceneObject& crowdObject = Child(endTrack, "Crowd");
    auto& crowd = crowdObject.AddComponent<CrowdController>();
    crowd.winFilterPercentage = &r.Create<ConstFloat>("winFilterPercentage", t.winFilterPercentage);
    const auto crowdAnimator = CrowdAnimatorController();
    for (int i = 0; i < 6; ++i) {
        SceneObject& member = Child(crowdObject, "CrowdMember");
        member.GetTransform().SetLocalPosition({-2.5f + i * 1.0f, 0.0f, 10.0f + (i % 2) * 0.8f});
        auto& animator = member.AddComponent<platform::Animator>();
        animator.controller = crowdAnimator;
        crowd.crowdAnimators.emplace_back(animator);
    }
    SceneObject& stageGirl = Child(crowdObject, "StageGirl");
    stageGirl.GetTransform().SetLocalPosition({0.0f, 0.6f, 12.0f});
    auto& stageAnimator = stageGirl.AddComponent<platform::Animator>();
    stageAnimator.controller = crowdAnimator;
    crowd.stageGirl = Ref<platform::Animator>(stageAnimator);
    SceneObject& confetti = Child(crowdObject, "Confetti");
    AddBurst(confetti, 120, {1.0f, 0.4f, 0.8f, 1.0f}, 4.0f);
    crowd.confetti = Ref<SceneObject>(confetti);

    // ---- The level controller: sets each level up and runs the transitions. ----
    SceneObject& controllerObject = scene.CreateObject("LevelController");
    auto& controller = controllerObject.AddComponent<LevelController>();
    controller.trackPlacer = Ref<TrackPlacer>(placer);
    controller.roomParent = Ref<Transform>(roomParent.GetTransform());
    controller.instantiatedObject = a.currentLevelObject;
    controller.door = Ref<DoorDetection>(detection);
    controller.followCamera = Ref<platform::VirtualCamera>(roomCamera);
    controller.totalCoolness = a.totalCoolness;
    controller.showTutorial = a.showTutorial;
    controller.reloadLevel = a.reloadLevel;
    controller.nextLevel = a.nextLevel;

    // ================= The road of one level, binding by binding. =================
    // 1-2. A level request is normalised, saved and announced by the progress store.
    // The debugger's skip option can be written once its first frame has handed the lists
    // around, which is when it raises its first request: apply it then, before the store.
    if (settings.skipLevels) {
        const Ref<Varnock::LevelManager::LevelManagerDebugger> debuggerRef(debugger);
        auto applied = std::make_shared<bool>(false);
        a.requestLevel->AddListener([debuggerRef, applied, skip = *settings.skipLevels](int) {
            if (*applied) return;
            *applied = true;
            if (auto* levels = debuggerRef.Get()) levels->SetSkipLevels(skip);
        });
    }
    ListenIgnoringPayload(a.requestLevel, saveManager,
                          &Varnock::LevelManager::LevelSaveManager::UpdatePlayerPref);
    Listen(a.unlockedNewLevel, saveManager,
           &Varnock::LevelManager::LevelSaveManager::UpdatePlayerTotalLevel);
    // 3. The loader replaces the level instance and says when it is in place.
    Listen(a.dataLoaded, loader, &Varnock::LevelManager::LevelLoaderAsync::StartLoadingLevel);
    // Between levels, while the screen is covered: a fresh room, door, cameras, crowd and score.
    const Ref<RoomFollow> roomFollowRef(roomFollow);
    const Ref<PlayerMovement> movementRef(movement);
    const Ref<CameraFollow> cameraFollowRef(cameraFollow);
    const Ref<platform::VirtualCamera> endCameraRef(endCamera);
    const Ref<CrowdController> crowdRef(crowd);
    const Ref<DoorDetection> detectionRef(detection);
    a.onLevelLoaded->AddListener([=] {
        if (auto* door = movementRef.Get()) {
            // A restart in the middle of a run leaves the drag listeners registered; stop first.
            door->StopMovement();
            door->Restart();
            // The door's body was hidden at the end of the previous run.
            door->GetTransform().GetChild(0).GetObject().SetActive(true);
        }
        // After the door: the room rig snaps to its place behind the restarted door.
        if (auto* follow = roomFollowRef.Get()) follow->Restart();
        if (auto* camera = cameraFollowRef.Get()) {
            camera->Clear();
            camera->StartFollowingTarget();
        }
        if (auto* camera = endCameraRef.Get()) camera->priority = 1;
        if (auto* people = crowdRef.Get()) people->DeactivateCrowd();
        if (auto* opening = detectionRef.Get()) opening->ResetScore();
    });
    // 4. A loaded level starts gameplay.
    Listen(a.onLevelLoaded, gameManager, &GameManager::OnLevelLoaded);
    // 5. Gameplay start: the controller sets the level up, the door starts, the bar shows.
    Listen(a.onGameplayStart, controller, &LevelController::StartLevel);
    Listen(a.onGameplayStart, movement, &PlayerMovement::BeginMovement);
    Listen(a.onGameplayStart, bar, &CoolnessBar::ShowBar);
    // 6. Play: the score's changes move the bar.
    a.coolness->AddChangeListener([barRef = Ref<CoolnessBar>(bar)](const int& score) {
        if (auto* gauge = barRef.Get()) gauge->UpdateCoolness(score);
    });
    // 7. End of track: the door stops (the trigger did that), the camera swings to the end
    //    view, the club comes into view, the bar decides and the crowd reacts.
    a.endAnimation->AddListener([=] {
        if (auto* camera = endCameraRef.Get()) camera->priority = 60;
    });
    Listen(a.endAnimation, cameraFollow, &CameraFollow::LerpCameraToPosition);
    // Each level brings its own room: find the one standing under the room parent now.
    a.endAnimation->AddListener([roomParentRef = Ref<SceneObject>(roomParent)] {
        if (auto* parent = roomParentRef.Get())
            if (auto* club = parent->GetComponentInChildren<RoomSceneAnimation>())
                club->PutRoomOnEndPosition();
    });
    Listen(a.endAnimation, movement, &PlayerMovement::HideDoor);
    Listen(a.endAnimation, bar, &CoolnessBar::ShowEndPanel);
    Listen(a.endAnimation, bar, &CoolnessBar::HideBar);
    a.endAnimation->AddListener([crowdRef, coolness = a.coolness, total = a.totalCoolness] {
        const float share =
            total->Value() > 0 ? static_cast<float>(coolness->Value()) / total->Value() : 0.0f;
        if (auto* people = crowdRef.Get()) people->EnableEndCrowd(share);
    });
    // 8. The outcome is recorded, and the result panel follows after its delay.
    Listen(a.onWin, gameManager, &GameManager::LevelWin);
    Listen(a.onLose, gameManager, &GameManager::LevelFail);
    Listen(a.onLevelWin, endPanel, &EndPanelBehaviour::ShowPanel);
    Listen(a.onLevelFail, endPanel, &EndPanelBehaviour::ShowPanel);
    // A restart or reload before the result showed drops the waiting result.
    Listen(a.requestReloadLevel, endPanel, &EndPanelBehaviour::CancelPanel);
    Listen(a.onLevelLoaded, endPanel, &EndPanelBehaviour::CancelPanel);
    // 9. Closing the panel (its continue button, wired with the panels) asks for the next level
    //    after a win and for the same level after a loss.
    Listen(a.requestNextLevel, controller, &LevelController::CallNextLevel);
    Listen(a.requestReloadLevel, controller, &LevelController::CallReload);
    // 10-11. After the fade-out the level system moves on and requests again.
    Listen(a.nextLevel, debugger, &Varnock::LevelManager::LevelManagerDebugger::NextLevelRaise);
    Listen(a.reloadLevel, debugger, &Varnock::LevelManager::LevelManagerDebugger::ReloadLevelRaise);

    handles_.door = Ref<SceneObject>(door);
    handles_.itemParent = Ref<Transform>(itemParent.GetTransform());
    view_.door = Ref<const Transform>(door.GetTransform());
    view_.roomRig = Ref<const Transform>(roomParent.GetTransform());
    view_.hud = Ref<const Transform>(hud.GetTransform());
    BuildInterface({&hud, &barObject, &roomCameraObject, &gameManager, &controller});
    handles_.doorMovement = Ref<PlayerMovement>(movement);
}

}  // namespace app
