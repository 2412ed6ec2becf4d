// The menus, the HUD, the feedback and the outside services of the composed game: the second
// half of the composition root (the level road itself is in game_composition.cpp).
#include "app/game_composition.h"
#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "effects/audio_behaviour.h"
#include "effects/screen_control.h"
#include "effects/sound_set.h"
#include "effects/sound_synth.h"
#include "effects/vibration_behaviour.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_controller.h"
#include "game_flow/social_sdk_init.h"
#include "game_flow/tamo_adapter.h"
#include "gameplay/tutorial_controller.h"
#include "gameplay/tutorial_hand_controller.h"
#include "gameplay/tutorial_stop.h"
#include "gameplay/ui_screen_from_world_target.h"
#include "level_content/level_data.h"
#include "platform/audio_player.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "shared/bind.h"
#include "ui/pause_behaviour.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/toggle_button_behaviour.h"
#include "ui/tutorial_manager.h"
#include "ui/tutorial_type.h"
#include "ui/ui_pause_menu_reload.h"
#include "ui/update_label_behaviour.h"

namespace app {
namespace {

using platform::Ref;
using platform::SceneObject;
using Varnock::Managers::SoundSet;

struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

// A user-interface element under `parent`, placed on the canvas (units of the 540 x 960
// reference screen).
SceneObject& Element(SceneObject& parent, const char* name, const Placement& place) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

platform::Image& Picture(SceneObject& object, std::shared_ptr<const platform::Sprite> sprite,
                         bool takesPointer = true) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = takesPointer;
    return image;
}

platform::TextLabel& Label(SceneObject& parent, const char* name, const Placement& place,
                           std::string text, float fontSize, glm::vec4 color = glm::vec4(1.0f)) {
    auto& label = Element(parent, name, place).AddComponent<platform::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// A wide button with a caption; it swaps to its pressed picture while held.
platform::Button& CaptionButton(SceneObject& parent, const char* name, const Placement& place,
                                const char* caption) {
    SceneObject& object = Element(parent, name, place);
    Picture(object, IconSprite(Icon::Button));
    auto& button = object.AddComponent<platform::Button>();
    button.transition = platform::ButtonTransition::SpriteSwap;
    button.spriteState.pressedSprite = IconSprite(Icon::ButtonPressed);
    Label(object, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size}, caption, 40.0f);
    return button;
}

}  // namespace

void Game::BuildInterface(const InterfaceLinks& links) {
    platform::Scene& scene = world_->GetScene();
    const GameAssets& a = assets_;
    AssetRegistry& r = registry_;
    SceneObject& hud = *links.hud;

    // ---- Switches persisted by the pause menu, read by haptics and sound. ----
    auto* audioSwitch = &r.Create<SharedBool>("audioON", true);
    auto* vibrationSwitch = &r.Create<SharedBool>("vibrationON", true);
    auto* menuOpen = &r.Create<SharedBool>("pauseMenuOpen");
    view_.pauseMenuOpen = menuOpen;
    auto* onOpenPanel = &r.Create<Signal>("onOpenPanel");
    auto* onClosePanel = &r.Create<Signal>("onClosePanel");

    // ---- Feedback: haptics, sound and the screen shake. ----
    SceneObject& feedback = scene.CreateObject("Feedback");
    auto& vibration = feedback.AddComponent<Varnock::Managers::VibrationBehaviour>();
    vibration.vibrationStatus = vibrationSwitch;
    auto& player = feedback.AddComponent<platform::AudioPlayer>();
    auto& audio = feedback.AddComponent<Varnock::Managers::AudioBehaviour>();
    audio.audioStatus = audioSwitch;
    audio.audioSource = Ref<platform::AudioPlayer>(player);
    std::map<std::string, SoundSet*> sounds;
    for (std::string_view name : GameSounds::Names()) {
        auto& set = r.Create<SoundSet>("sound/" + std::string(name));
        set.tag = std::string(name);
        set.soundsElements.push_back(GameSounds::Make(name));
        set.isOnePlayShoot = true;
        sounds[std::string(name)] = &set;
    }
    auto& shake = links.shakeRig->AddComponent<ScreenControl>();
    shake.strength = &r.Create<SharedFloat>("shakeStrength", tuning_.shakeStrength);
    shake.strongerStrength =
        &r.Create<SharedFloat>("strongerShakeStrength", tuning_.strongerShakeStrength);

    const Ref<Varnock::Managers::VibrationBehaviour> haptics(vibration);
    const Ref<Varnock::Managers::AudioBehaviour> speaker(audio);
    const Ref<ScreenControl> screen(shake);
    using Pulse = void (Varnock::Managers::VibrationBehaviour::*)();
    auto feedbackOn = [&](Signal* signal, Pulse pulse, const char* sound,
                          void (ScreenControl::*shakeHandler)()) {
        const SoundSet* set = sounds.at(sound);
        signal->AddListener([=] {
            if (auto* buzz = haptics.Get()) (buzz->*pulse)();
            if (auto* play = speaker.Get()) play->PlaySound(*set);
            if (shakeHandler)
                if (auto* camera = screen.Get()) (camera->*shakeHandler)();
        });
    };
    // A cool entry is a light tick; a lame one thumps and nudges the view; a wall hit shakes it.
    feedbackOn(a.onCoolItemEnter, &Varnock::Managers::VibrationBehaviour::Light, "cool", nullptr);
    feedbackOn(a.onLameItemEnter, &Varnock::Managers::VibrationBehaviour::Medium, "lame",
               &ScreenControl::ScreenShake);
    feedbackOn(a.onHitWall, &Varnock::Managers::VibrationBehaviour::Heavy, "wall",
               &ScreenControl::StrongerScreenShake);
    feedbackOn(a.onLevelWin, &Varnock::Managers::VibrationBehaviour::Success, "win", nullptr);
    feedbackOn(a.onLevelFail, &Varnock::Managers::VibrationBehaviour::Failure, "lose", nullptr);
    const SoundSet* click = sounds.at("click");
    auto clickFeedback = [=] {
        if (auto* play = speaker.Get()) play->PlaySound(*click);
        if (auto* buzz = haptics.Get()) buzz->Custom(platform::HapticKind::Selection);
    };

    // ---- The pause button and its menu. ----
    SceneObject& pauseObject =
        Element(hud, "PauseButton", {{1.0f, 1.0f}, {-60.0f, -60.0f}, {80.0f, 80.0f}});
    auto& pauseImage = Picture(pauseObject, IconSprite(Icon::PauseUp));
    auto& pauseButton = pauseObject.AddComponent<platform::Button>();
    pauseButton.transition = platform::ButtonTransition::None;
    auto& pauseManager = pauseObject.AddComponent<Varnock::VUI::Shared::PauseMangerBehaviour>();
    pauseManager.onOpenPanel = onOpenPanel;
    pauseManager.onClosePanel = onClosePanel;
    pauseManager.isOpen = menuOpen;
    pauseManager.AudioStatus = audioSwitch;
    pauseManager.VibrationStatus = vibrationSwitch;
    pauseManager.isToHideOnEndScreen = &r.Create<ConstBool>("isToHideOnEndScreen", true);
    pauseManager.spritePauseUp = IconSprite(Icon::PauseUp);
    pauseManager.spritePauseDown = IconSprite(Icon::PauseDown);
    pauseManager.imageButtonPause = Ref<platform::Image>(pauseImage);
    auto& pauser = pauseObject.AddComponent<PauseBehaviour>();
    const Ref<Varnock::VUI::Shared::PauseMangerBehaviour> pauseRef(pauseManager);
    pauseButton.onClick.AddListener(
        Bind(pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::ClickedPauseButton));
    pauseButton.onClick.AddListener(clickFeedback);

    SceneObject& menu = Element(hud, "PauseMenu", {{0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 520.0f}});
    Picture(menu, IconSprite(Icon::Panel));
    Label(menu, "Title", {{0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 60.0f}}, "Paused", 52.0f);
    auto makeToggle = [&](const char* name, float x, SharedBool* variable, Icon on, Icon off,
                          const char* caption) {
        SceneObject& toggle = Element(menu, name, {{0.5f, 0.5f}, {x, 60.0f}, {120.0f, 120.0f}});
        auto& image = Picture(toggle, IconSprite(on));
        auto& button = toggle.AddComponent<platform::Button>();
        auto& behaviour = toggle.AddComponent<Varnock::VUI::Shared::ToggleButtonBehaviour>();
        behaviour.onSprite = IconSprite(on);
        behaviour.offSprite = IconSprite(off);
        behaviour.pressedSprite = IconSprite(Icon::TogglePressed);
        behaviour.toggleVariable = variable;
        behaviour.image = Ref<platform::Image>(image);
        behaviour.button = Ref<platform::Button>(button);
        Label(toggle, "Caption", {{0.5f, 0.0f}, {0.0f, -30.0f}, {200.0f, 40.0f}}, caption, 28.0f);
        const Ref<Varnock::VUI::Shared::ToggleButtonBehaviour> toggleRef(behaviour);
        button.onClick.AddListener(
            Bind(toggleRef, &Varnock::VUI::Shared::ToggleButtonBehaviour::Toggle));
        button.onClick.AddListener(clickFeedback);
        // A flipped switch shows its new picture and is saved at once.
        variable->AddChangeListener(BindIgnoringPayload<const bool&>(
            toggleRef, &Varnock::VUI::Shared::ToggleButtonBehaviour::UpdateSprite));
        variable->AddChangeListener(BindIgnoringPayload<const bool&>(
            pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::Save));
    };
    makeToggle("SoundToggle", -90.0f, audioSwitch, Icon::SoundOn, Icon::SoundOff, "Sound");
    makeToggle("VibrationToggle", 90.0f, vibrationSwitch, Icon::VibrationOn, Icon::VibrationOff,
               "Vibration");
    auto& restartButton = CaptionButton(
        menu, "RestartButton", {{0.5f, 0.5f}, {0.0f, -150.0f}, {260.0f, 90.0f}}, "Restart");
    auto& reload = restartButton.GetObject().AddComponent<UIPauseMenuReload>();
    reload.reload = a.requestReloadLevel;
    // Restarting closes the menu first: the transition's fade runs on game time.
    restartButton.onClick.AddListener(
        Bind(pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::ClickedPauseButton));
    restartButton.onClick.AddListener(
        Bind(Ref<UIPauseMenuReload>(reload), &UIPauseMenuReload::Reload));
    restartButton.onClick.AddListener(clickFeedback);
    menu.SetActive(false);

    const Ref<SceneObject> menuRef(menu);
    const Ref<PauseBehaviour> pauserRef(pauser);
    onOpenPanel->AddListener([=] {
        if (auto* panel = menuRef.Get()) panel->SetActive(true);
        if (auto* p = pauserRef.Get()) p->SetPauseState(true);
    });
    onClosePanel->AddListener([=] {
        if (auto* panel = menuRef.Get()) panel->SetActive(false);
        if (auto* p = pauserRef.Get()) p->SetPauseState(false);
    });
    // The pause button goes away at the end of the track (nothing is left to pause, and a
    // restart then would race the result) and comes back with the next level.
    a.endAnimation->AddListener(
        Bind(pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::HideOnEndScreen));
    a.onActivateWinScreen->AddListener(
        Bind(pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::HideOnEndScreen));
    a.onActivateLoseScreen->AddListener(
        Bind(pauseRef, &Varnock::VUI::Shared::PauseMangerBehaviour::HideOnEndScreen));
    const Ref<SceneObject> pauseObjectRef(pauseObject);
    a.onGameplayStart->AddListener([=] {
        if (auto* button = pauseObjectRef.Get()) button->SetActive(true);
    });

    // ---- The result panels; their continue control closes the result. ----
    const Ref<GameManager> managerRef(*links.gameManager);
    auto makePanel = [&](const char* name, const char* title,
                         const char* subtitle) -> SceneObject& {
        // A card low on the screen: the club and its crowd above it are the reward.
        SceneObject& panel =
            Element(hud, name, {{0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 330.0f}, {0.5f, 0.0f}});
        Picture(panel, IconSprite(Icon::Panel));
        Label(panel, "Title", {{0.5f, 1.0f}, {0.0f, -60.0f}, {420.0f, 80.0f}}, title, 60.0f);
        Label(panel, "Subtitle", {{0.5f, 1.0f}, {0.0f, -125.0f}, {420.0f, 50.0f}}, subtitle, 32.0f);
        auto& button = CaptionButton(panel, "ContinueButton",
                                     {{0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 100.0f}}, "Continue");
        handles_.continueButtons.emplace_back(button);
        panel.SetActive(false);
        return panel;
    };
    SceneObject& winPanel = makePanel("WinPanel", "Cool club!", "The crowd loves it");
    SceneObject& losePanel = makePanel("LosePanel", "Too lame...", "Try that door again");
    const Ref<SceneObject> winRef(winPanel);
    const Ref<SceneObject> loseRef(losePanel);
    a.onActivateWinScreen->AddListener([=] {
        if (auto* panel = winRef.Get()) panel->SetActive(true);
    });
    a.onActivateLoseScreen->AddListener([=] {
        if (auto* panel = loseRef.Get()) panel->SetActive(true);
    });
    for (const auto& buttonRef : handles_.continueButtons) {
        buttonRef->onClick.AddListener(clickFeedback);
        buttonRef->onClick.AddListener([=] {
            if (auto* panel = winRef.Get()) panel->SetActive(false);
            if (auto* panel = loseRef.Get()) panel->SetActive(false);
            if (auto* manager = managerRef.Get()) manager->OnHideEndGamePanel();
        });
    }

    // ---- The level label shows the player-facing level number. ----
    auto& levelLabel =
        Label(hud, "LevelLabel", {{0.0f, 1.0f}, {30.0f, -60.0f}, {260.0f, 60.0f}, {0.0f, 0.5f}}, "",
              40.0f);
    levelLabel.alignment = platform::TextAlignment::Left;
    auto& labelBehaviour =
        levelLabel.GetObject().AddComponent<Varnock::VUI::Shared::UpdateLabelBehaviour>();
    labelBehaviour.label = Ref<platform::TextLabel>(levelLabel);
    labelBehaviour.levelPlaying = a.levelsPlayed;
    labelBehaviour.isToHideAtLevelEnd = &r.Create<ConstBool>("isToHideAtLevelEnd", true);
    const Ref<Varnock::VUI::Shared::UpdateLabelBehaviour> labelRef(labelBehaviour);
    a.onGameplayStart->AddListener(
        Bind(labelRef, &Varnock::VUI::Shared::UpdateLabelBehaviour::ShowLabel));
    a.endAnimation->AddListener(
        Bind(labelRef, &Varnock::VUI::Shared::UpdateLabelBehaviour::HideLabel));

    // ---- The tutorial overlay: a looping flip-book until the next tap. ----
    auto* showTutorialEvent = &r.Create<Signal>("showTutorialEvent");
    auto* hideTutorialEvent = &r.Create<Signal>("hideTutorialEvent");
    auto& tutorialType = r.Create<Varnock::VUI::Shared::TutorialType>("tutorial/swipe");
    tutorialType.sprites = SwipeTutorialFrames();
    // Each picture stays 0.12 s, so the eight pictures swing once a second.
    tutorialType.times.assign(tutorialType.sprites.size(),
                              0.12f * Varnock::VUI::Shared::TutorialType::kTimeUnitsPerSecond);
    tutorialType.text = "Drag to steer the door";
    SceneObject& overlay =
        Element(hud, "TutorialOverlay", {{0.5f, 0.3f}, {0.0f, 0.0f}, {320.0f, 190.0f}});
    auto& overlayImage = Picture(overlay, nullptr, false);
    SceneObject& textBox =
        Element(hud, "TutorialTextBox", {{0.5f, 0.3f}, {0.0f, -140.0f}, {460.0f, 70.0f}});
    auto& overlayText =
        Label(textBox, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 70.0f}}, "", 36.0f);
    auto& tutorialManager = overlay.AddComponent<Varnock::VUI::Shared::TutorialManager>();
    tutorialManager.speedMultiplier = &r.Create<SharedFloat>("tutorialSpeed", 1.0f);
    tutorialManager.isToShowTutorialText = &r.Create<SharedBool>("isToShowTutorialText", true);
    tutorialManager.tutorialType = &tutorialType;
    tutorialManager.image = Ref<platform::Image>(overlayImage);
    tutorialManager.tutorialTextUI = Ref<platform::TextLabel>(overlayText);
    overlay.SetActive(false);
    textBox.SetActive(false);
    SceneObject& tutorialObject = scene.CreateObject("Tutorial");
    auto& tutorialController = tutorialObject.AddComponent<TutorialController>();
    tutorialController.showTutorialEvent = showTutorialEvent;
    tutorialController.hideTutorialEvent = hideTutorialEvent;
    const Ref<Varnock::VUI::Shared::TutorialManager> overlayRef(tutorialManager);
    showTutorialEvent->AddListener(Bind(overlayRef, &Varnock::VUI::Shared::TutorialManager::Show));
    hideTutorialEvent->AddListener(Bind(overlayRef, &Varnock::VUI::Shared::TutorialManager::Hide));
    const Ref<TutorialController> tutorialRef(tutorialController);
    a.showTutorial->AddListener(Bind(tutorialRef, &TutorialController::ShowTutorial));
    // One tutorial text at a time: a stop's text puts the opening overlay away; and the
    // overlay goes with the end of the run, before the result panel comes up over it.
    auto* tutorialStopBegan = &r.Create<Signal>("tutorialStopBegan");
    tutorialStopBegan->AddListener(Bind(tutorialRef, &TutorialController::HideTutorial));
    a.endAnimation->AddListener(Bind(tutorialRef, &TutorialController::HideTutorial));

    // ---- The tutorial stop's text and pointing hand. ----
    auto& stopText = Label(hud, "TutorialStopText", {{0.5f, 0.8f}, {0.0f, 0.0f}, {480.0f, 80.0f}},
                           "", 40.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    // Anchored at the canvas centre, where the world-to-screen follower measures from; the
    // fingertip (top, a little left of the middle) touches the point.
    SceneObject& hand =
        Element(hud, "TutorialHand", {{0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 96.0f}, {0.3f, 1.0f}});
    auto& handImage = Picture(hand, IconSprite(Icon::Hand), false);
    handImage.color.a = 0.0f;
    auto& follower = hand.AddComponent<UIScreenFromWorldTarget>();
    follower.worldOffset = {0.0f, 2.4f, 0.0f};
    auto& handController = hand.AddComponent<TutorialHandController>();
    handController.uiScreen = Ref<UIScreenFromWorldTarget>(follower);
    handController.characterParent = handles_.itemParent;
    handController.door = Ref<platform::Transform>(handles_.door->GetTransform());
    // What every tutorial stop of a level points at.
    struct TutorialStopParts {
        SharedFloat* stopTime;
        SharedFloat* playerSpeed;
        Ref<platform::Transform> coolnessBar;
        Ref<platform::TextLabel> textHolder;
        Ref<TutorialHandController> handController;
        Signal* began;
    };
    const TutorialStopParts parts{
        &r.Create<SharedFloat>("tutorialStopTime", tuning_.tutorialStopTime),
        a.playerSpeed,
        Ref<platform::Transform>(links.bar->GetTransform()),
        Ref<platform::TextLabel>(stopText),
        Ref<TutorialHandController>(handController),
        tutorialStopBegan};

    // A level with tutorial stops gets one trigger across the track per stop, under the level
    // instance (so they go with it), and opens with the overlay until the player's first tap.
    const Ref<LevelController> controllerRef(*links.levelController);
    a.onGameplayStart->AddListener([parts, controllerRef, level = a.currentLevelObject] {
        SceneObject* instance = level->Get();
        const LevelData* data = instance ? instance->GetComponent<LevelData>() : nullptr;
        if (!data || data->tutorialStops.empty()) return;
        platform::Scene::BuildScope build(instance->GetScene());
        for (const TutorialStopRecord& record : data->tutorialStops) {
            SceneObject& stopObject = Child(*instance, "TutorialStop");
            stopObject.GetTransform().SetPosition({0.0f, 0.0f, record.z});
            AddTrigger(stopObject, {20.0f, 4.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
            auto& stop = stopObject.AddComponent<TutorialStop>();
            stop.stopTime = parts.stopTime;
            stop.coolnessBar = parts.coolnessBar;
            stop.textHolder = parts.textHolder;
            stop.text = record.text;
            stop.playerMovementSpeed = parts.playerSpeed;
            stop.handController = parts.handController;
            stop.onStopBegan = parts.began;
        }
        if (auto* controller = controllerRef.Get()) controller->ShowTutorial();
    });

    // ---- Drawn last, so above the tutorial's text and hand: the result panels, the pause
    // menu and, over it, the pause button that closes it. ----
    for (SceneObject* top : {&winPanel, &losePanel, &menu, &pauseObject})
        top->GetTransform().SetSiblingIndex(hud.GetTransform().ChildCount());
    // The open pause menu stays readable when a pause holds a fade (the reveal of a level):
    // it has its own canvas over the fades, which cover the rest of the HUD.
    SceneObject& menuLayer = scene.CreateObject("MenuLayer");
    auto& menuCanvas = menuLayer.AddComponent<platform::Canvas>();
    menuCanvas.referenceResolution = {540.0f, 960.0f};
    menuCanvas.sortingOrder = 1;
    menu.GetTransform().SetParent(&menuLayer.GetTransform(), false);
    view_.menuLayer = Ref<const platform::Transform>(menuLayer.GetTransform());

    // ---- Outside services: analytics per level, the social SDK once per run. ----
    auto& analytics = links.gameManager->GetObject().AddComponent<Varnock::TamoAdapter>();
    analytics.CurrentLevel = a.levelsPlayed;
    const Ref<Varnock::TamoAdapter> analyticsRef(analytics);
    a.onGameplayStart->AddListener(Bind(analyticsRef, &Varnock::TamoAdapter::Tamo_LevelStart));
    a.onLevelWin->AddListener(Bind(analyticsRef, &Varnock::TamoAdapter::Tamo_LevelComplete));
    a.onLevelFail->AddListener(Bind(analyticsRef, &Varnock::TamoAdapter::Tamo_LevelFail));
    scene.CreateObject("SocialSdk").AddComponent<SocialSdkInit>();
}

}  // namespace app
