/*
 * Builds two separate tutorial displays on the HUD: a picture overlay with its text box, and the
 * text and pointing hand used by the stops. The HUD elements are made first, then linked to the
 * components that drive them. The controller and the stop spawner sit on an object of their own,
 * outside the HUD, so hiding the overlay doesn't switch them off. The definition's HUD must be
 * set, as every element is placed under it.
 */
#include "app/parts/tutorial_part.h"

#include "app/hud_look.h"
#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "gameplay/tutorial_controller.h"
#include "gameplay/tutorial_hand_controller.h"
#include "gameplay/tutorial_stop_spawner.h"
#include "gameplay/ui_screen_from_world_target.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/text_backing.h"
#include "ui/tutorial_manager.h"

namespace app {
namespace {

using platform::Ref;
using platform::SceneObject;
using Varnock::VUI::Shared::TutorialManager;

// The text box is the overlay's sibling, not its child, so each has to be hidden by its own call
// at the end. Measured about their centres, the picture reaches 95 units below the shared anchor
// and the box starts at 105, which leaves a gap of 10.
TutorialManager& BuildOverlay(const TutorialDef& def) {
    SceneObject& overlay =
        Element(*def.hud, "TutorialOverlay", {{0.5f, 0.3f}, {0.0f, 0.0f}, {320.0f, 190.0f}});
    auto& image = Picture(overlay, nullptr, false);
    SceneObject& textBox =
        Element(*def.hud, "TutorialTextBox", {{0.5f, 0.3f}, {0.0f, -140.0f}, {460.0f, 70.0f}});
    auto& text = Label(textBox, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 70.0f}}, "", 36.0f);
    AddTextBacking(textBox).label = Ref<platform::TextLabel>(text);
    auto& manager = overlay.AddComponent<TutorialManager>();
    manager.speedMultiplier = def.overlaySpeed;
    manager.isToShowTutorialText = def.showOverlayText;
    manager.tutorialType = def.swipe;
    manager.image = Ref<platform::Image>(image);
    manager.tutorialTextUI = Ref<platform::TextLabel>(text);
    overlay.SetActive(false);
    textBox.SetActive(false);
    return manager;
}

// Anchored at the canvas centre, where the world-to-screen follower measures from; the
// fingertip (top, a little left of the middle) touches the point.
TutorialHandController& BuildHand(const TutorialDef& def) {
    SceneObject& hand = Element(*def.hud, "TutorialHand",
                                {{0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 96.0f}, {0.3f, 1.0f}});
    // Hidden through its alpha instead of being deactivated, so the follower and the controller on
    // the same object stay active while nothing shows.
    Picture(hand, IconSprite(Icon::Hand), false).color.a = 0.0f;
    auto& follower = hand.AddComponent<UIScreenFromWorldTarget>();
    follower.worldOffset = {0.0f, 2.4f, 0.0f};
    auto& controller = hand.AddComponent<TutorialHandController>();
    controller.uiScreen = Ref<UIScreenFromWorldTarget>(follower);
    controller.characterParent = def.itemParent;
    controller.door = def.door;
    return controller;
}

}  // namespace

TutorialHandles BuildTutorial(platform::Scene& scene, const TutorialDef& def) {
    TutorialManager& overlay = BuildOverlay(def);
    SceneObject& tutorial = scene.CreateObject("Tutorial");
    auto& controller = tutorial.AddComponent<TutorialController>();
    controller.showTutorialEvent = def.showTutorialEvent;
    controller.hideTutorialEvent = def.hideTutorialEvent;

    // Made before the text because later HUD children are drawn on top; the other order would put
    // the backing over the words. It is 30 units wider than the text, 15 on each side, and gets
    // its label once that exists.
    TextBacking& stopBacking = AddTextBacking(*def.hud, "TutorialStopTextBacking",
                                              {{0.5f, 0.8f}, {0.0f, 0.0f}, {510.0f, 160.0f}});
    auto& stopText =
        Label(*def.hud, "TutorialStopText", {{0.5f, 0.8f}, {0.0f, 0.0f}, {480.0f, 80.0f}}, "",
              40.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    stopBacking.label = Ref<platform::TextLabel>(stopText);
    // Built after the stop text, so the hand is drawn over it, and before the spawner, which needs
    // the reference.
    TutorialHandController& hand = BuildHand(def);
    auto& stops = tutorial.AddComponent<TutorialStopSpawner>();
    stops.currentLevelObject = def.currentLevelObject;
    stops.stopTime = def.stopTime;
    stops.playerSpeed = def.playerSpeed;
    stops.coolnessBar = def.coolnessBar;
    stops.textHolder = Ref<platform::TextLabel>(stopText);
    stops.handController = Ref<TutorialHandController>(hand);
    stops.showTutorial = def.showTutorial;
    stops.stopBegan = def.stopBegan;
    return {controller, overlay, stops};
}

}  // namespace app
