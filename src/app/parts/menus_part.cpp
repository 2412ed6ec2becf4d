/*
 * Builds the pause button, the pause menu and the win and lose cards, and arranges which of them
 * is drawn in front. BuildMenus creates them all under the HUD and collects their buttons, toggles
 * and panels in MenusHandles. BuildMenuLayer then needs those handles to move the menu and both
 * cards to a canvas above, and BringMenusToFront reorders the HUD's children. The menu and the
 * cards start inactive, and separate components on active objects hold the references to them.
 */
#include "app/parts/menus_part.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "game_flow/result_panels.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "shared/shared_variable.h"
#include "ui/pause_behaviour.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/pause_menu_panel.h"
#include "ui/toggle_button_behaviour.h"
#include "ui/ui_pause_menu_reload.h"

#include "ui/result_summary.h"
#include "ui/screen_fit.h"
#include "ui/set_cleared_note.h"

namespace app {
namespace {

using platform::Ref;
using platform::SceneObject;
using Varnock::VUI::Shared::PauseMangerBehaviour;
using Varnock::VUI::Shared::ToggleButtonBehaviour;

// Returns the pause manager but also leaves the plain button in handles.pauseButtonClick, so a
// caller can react to the tap itself.
PauseMangerBehaviour& BuildPauseButton(const MenusDef& def, MenusHandles& handles) {
    SceneObject& object = KeepInSafeArea(
        Element(*def.hud, "PauseButton", {{1.0f, 1.0f}, {-60.0f, -60.0f}, {80.0f, 80.0f}}));
    auto& image = Picture(object, IconSprite(Icon::PauseUp));
    auto& button = object.AddComponent<platform::Button>();
    // The button has no transition of its own, because the pause manager is given the up and down
    // pictures and the image to show them on.
    button.transition = platform::ButtonTransition::None;
    auto& pause = object.AddComponent<PauseMangerBehaviour>();
    pause.onOpenPanel = def.onOpenPanel;
    pause.onClosePanel = def.onClosePanel;
    pause.isOpen = def.menuOpen;
    pause.AudioStatus = def.audioSwitch;
    pause.VibrationStatus = def.vibrationSwitch;
    pause.ReducedMotionStatus = def.reducedMotion;
    pause.isToHideOnEndScreen = def.hidePauseOnEndScreen;
    pause.spritePauseUp = IconSprite(Icon::PauseUp);
    pause.spritePauseDown = IconSprite(Icon::PauseDown);
    pause.imageButtonPause = Ref<platform::Image>(image);
    // BuildMenus looks this component up on the same object to fill pauseMenu.pauser, so it has to
    // be added before that.
    object.AddComponent<PauseBehaviour>();
    handles.pauseButtonClick = button;
    return pause;
}

// A switch of the pause menu (the road shows its new picture and saves it when flipped).
MenuToggle BuildToggle(SceneObject& menu, const char* name, float x, SharedBool* variable, Icon on,
                       Icon off, const char* caption, float y = 60.0f, float size = 120.0f) {
    // One number serves as width and height, so a switch is square.
    SceneObject& toggle = Element(menu, name, {{0.5f, 0.5f}, {x, y}, glm::vec2(size)});
    // The on picture is only a starting value, whatever the variable holds at this point.
    auto& image = Picture(toggle, IconSprite(on));
    auto& button = toggle.AddComponent<platform::Button>();
    auto& behaviour = toggle.AddComponent<ToggleButtonBehaviour>();
    behaviour.onSprite = IconSprite(on);
    behaviour.offSprite = IconSprite(off);
    behaviour.pressedSprite = IconSprite(Icon::TogglePressed);
    behaviour.toggleVariable = variable;
    behaviour.image = Ref<platform::Image>(image);
    behaviour.button = Ref<platform::Button>(button);
    // A null caption means no label below the switch; the reduced motion switch uses this, as its
    // caption stands beside it.
    if (caption)
        Label(toggle, "Caption", {{0.5f, 0.0f}, {0.0f, -30.0f}, {200.0f, 40.0f}}, caption, 28.0f);
    // The variable is returned with the button and the behaviour, so whoever handles the tap has
    // the value and the picture's owner together.
    return {Ref<platform::Button>(button), Ref<ToggleButtonBehaviour>(behaviour), variable};
}

// Children are created from back to front: the dim, the card, then the texts and buttons. Putting
// the card before the dim would darken it and let the dim take its taps.
SceneObject& BuildPauseMenu(const MenusDef& def, MenusHandles& handles) {
    SceneObject& menu =
        Element(*def.hud, "PauseMenu", {{0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 640.0f}});
    // The paused scene dims behind the card, as behind the result cards. A tap on it, beside
    // the card, resumes as the Resume button does; the card itself takes taps and keeps them.
    SceneObject& dim = Element(menu, "Dim", {{0.5f, 0.5f}, {0.0f, 0.0f}, {8000.0f, 8000.0f}});
    Picture(dim, nullptr).color = {0.02f, 0.0f, 0.05f, 0.5f};
    auto& outside = dim.AddComponent<platform::Button>();
    outside.transition = platform::ButtonTransition::None;
    // Only the handle is stored; nothing in this function reacts to the tap, and the same goes for
    // the Resume button below.
    handles.besideMenu = outside;
    Picture(Element(menu, "Card", {{0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 640.0f}}),
            IconSprite(Icon::Panel));
    Label(menu, "Title", {{0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 60.0f}}, "Paused", 52.0f);
    // Sound is toggles[0] and vibration toggles[1]. The reduced motion switch has a handle of its
    // own and is not in the list.
    handles.toggles.push_back(BuildToggle(menu, "SoundToggle", -90.0f, def.audioSwitch,
                                          Icon::SoundOn, Icon::SoundOff, "Sound"));
    handles.toggles.push_back(BuildToggle(menu, "VibrationToggle", 90.0f, def.vibrationSwitch,
                                          Icon::VibrationOn, Icon::VibrationOff, "Vibration"));
    // A row of its own above them: the switch, its caption to its right.
    handles.reducedMotionToggle =
        BuildToggle(menu, "ReducedMotionToggle", -120.0f, def.reducedMotion, Icon::MotionReduced,
                    Icon::MotionFull, nullptr, 178.0f, 84.0f);
    // The numbers leave room on both sides: the switch is 84 wide around -120 and ends at -78, and
    // the caption, 240 wide around 50, starts at -70. The row's lower edge is 178 - 42 = 136,
    // above the other switches' top at 60 + 60 = 120.
    Label(menu, "ReducedMotionCaption", {{0.5f, 0.5f}, {50.0f, 178.0f}, {240.0f, 40.0f}},
          "Reduce motion", 28.0f)
        .alignment = platform::TextAlignment::Left;
    auto& restart = CaptionButton(menu, "RestartButton",
                                  {{0.5f, 0.5f}, {0.0f, -150.0f}, {260.0f, 90.0f}}, "Restart");
    // Restart carries a component that gets the reload signal, so it is wired here, unlike Resume.
    auto& reload = restart.GetObject().AddComponent<UIPauseMenuReload>();
    reload.reload = def.requestReloadLevel;
    handles.restartButton = restart;
    handles.restart = reload;
    handles.resumeButton = CaptionButton(
        menu, "ResumeButton", {{0.5f, 0.5f}, {0.0f, -250.0f}, {260.0f, 90.0f}}, "Resume");
    // Switching off the parent hides the dim too, so no invisible sheet is left to take taps.
    menu.SetActive(false);
    return menu;
}

// A card low on the screen: the club and its crowd above it are the reward, dimmed a little
// behind it. The card sums the run up: the level, the title, one to three stars, the score out
// of the total, the share against the share to win, and the level's best stars with the set's
// total.
SceneObject& BuildResultCard(const MenusDef& def, MenusHandles& handles, const char* name,
                             const char* title, const char* action) {
    // The pivot is on the bottom edge, so the card stands 40 units above the screen's bottom and
    // reaches up to 510 of the 960 reference units.
    SceneObject& panel = KeepInSafeArea(
        Element(*def.hud, name, {{0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 470.0f}, {0.5f, 0.0f}}));
    // Far larger than any screen the canvas fits, so it covers the scene whatever its shape.
    Picture(Element(panel, "Dim", {{0.5f, 0.5f}, {0.0f, 0.0f}, {8000.0f, 8000.0f}}), nullptr, false)
        .color = {0.02f, 0.0f, 0.05f, 0.45f};
    Picture(Element(panel, "Card", {{0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 470.0f}}),
            IconSprite(Icon::Panel));
    auto& level = Label(panel, "Level", {{0.5f, 1.0f}, {0.0f, -38.0f}, {420.0f, 40.0f}}, "", 28.0f,
                        {0.85f, 0.8f, 1.0f, 1.0f});
    Label(panel, "Title", {{0.5f, 1.0f}, {0.0f, -92.0f}, {420.0f, 70.0f}}, title, 56.0f);
    // The summary is added before the texts and stars exist, and its references are filled in as
    // they are made. Any new label needs its own assignment here.
    auto& summary = panel.AddComponent<ResultSummary>();
    summary.card = panel.GetTransform();
    // For i = 0, 1, 2 the stars sit at x = -84, 0 and 84. The middle one is 80 wide instead of 68
    // and 8 units higher, which leaves 84 - 40 - 34 = 10 units between neighbours.
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = Element(panel, "Star",
                                    {{0.5f, 1.0f},
                                     {(i - 1) * 84.0f, i == 1 ? -160.0f : -168.0f},
                                     glm::vec2(i == 1 ? 80.0f : 68.0f)});
        summary.stars[static_cast<std::size_t>(i)] =
            Ref<platform::Image>(Picture(star, IconSprite(Icon::Star), false));
    }
    auto& score =
        Label(panel, "Score", {{0.5f, 1.0f}, {0.0f, -228.0f}, {420.0f, 48.0f}}, "", 40.0f);
    auto& share = Label(panel, "Share", {{0.5f, 1.0f}, {0.0f, -272.0f}, {420.0f, 36.0f}}, "", 26.0f,
                        {0.85f, 0.8f, 1.0f, 1.0f});
    // Both cards get the same variables, so they would show the same run; only the title and the
    // button's text differ.
    summary.levelsPlayed = def.levelsPlayed;
    summary.coolness = def.coolness;
    summary.totalCoolness = def.totalCoolness;
    summary.filterWin = def.filterWin;
    summary.twoStarShare = def.twoStarShare;
    summary.threeStarShare = def.threeStarShare;
    summary.bestStars = def.bestStars;
    summary.starTotal = def.starTotal;
    summary.mostStars = def.mostStars;
    summary.bestLabel = Ref<platform::TextLabel>(
        Label(panel, "Best", {{0.5f, 1.0f}, {0.0f, -306.0f}, {420.0f, 30.0f}}, "", 22.0f,
              {1.0f, 0.82f, 0.2f, 1.0f}));
    summary.levelLabel = Ref<platform::TextLabel>(level);
    summary.scoreLabel = Ref<platform::TextLabel>(score);
    summary.shareLabel = Ref<platform::TextLabel>(share);
    // The button says what it does: the next level after a win, the same one after a loss.
    auto& button = CaptionButton(panel, "ContinueButton",
                                 {{0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 100.0f}}, action);
    // The index follows the order of the calls: 0 is the win card's button, 1 the lose card's.
    handles.continueButtons.emplace_back(button);
    panel.SetActive(false);
    return panel;
}

}  // namespace

// The pause button is built before the menu, because its object carries the panel component that
// refers to the menu. The handles are passed through the builders and filled on the way, so the
// order of the calls also fixes the order in their lists.
MenusHandles BuildMenus(const MenusDef& def) {
    MenusHandles handles;
    PauseMangerBehaviour& pause = BuildPauseButton(def, handles);
    SceneObject& pauseObject = pause.GetObject();
    SceneObject& menu = BuildPauseMenu(def, handles);
    // This sits on the pause button rather than on the menu, which starts inactive.
    auto& pauseMenu = pauseObject.AddComponent<PauseMenuPanel>();
    pauseMenu.menu = Ref<SceneObject>(menu);
    pauseMenu.pauser = Ref<PauseBehaviour>(pauseObject.GetComponent<PauseBehaviour>());

    SceneObject& win = BuildResultCard(def, handles, "WinPanel", "Cool club!", "Next");
    // Over the card, after the last level of the set.
    auto& cleared = win.AddComponent<SetClearedNote>();
    // Only the win card gets this note. Its label is centred 36 units above the card's top edge
    // and is 56 tall, so it stays 8 units clear of the card.
    cleared.setCleared = def.setCleared;
    cleared.label = Ref<platform::TextLabel>(Label(win, "SetCleared",
                                                   {{0.5f, 1.0f}, {0.0f, 36.0f}, {460.0f, 56.0f}},
                                                   "", 48.0f, {1.0f, 0.82f, 0.2f, 1.0f}));
    SceneObject& lose = BuildResultCard(def, handles, "LosePanel", "Too lame...", "Retry");
    // One component on the HUD holds both cards, so they must be built first.
    auto& results = def.hud->AddComponent<ResultPanels>();
    results.winPanel = Ref<SceneObject>(win);
    results.losePanel = Ref<SceneObject>(lose);
    results.gameManager = def.gameManager;
    results.starCues = def.starCues;
    for (SceneObject* card : {&win, &lose})
        handles.resultSummaries.emplace_back(*card->GetComponent<ResultSummary>());
    // The same list order, win then lose, holds for resultSummaries and continueButtons, so one
    // index means one card in both.
    handles.pauseButton = pause;
    handles.pauseMenu = pauseMenu;
    handles.resultPanels = results;
    // The order matters to BringMenusToFront: the last entry, the pause button, ends up in front
    // of the menu and the cards.
    handles.frontElements = {win, lose, menu, pauseObject};
    handles.pauseMenuCard = menu;
    handles.winCard = win;
    handles.loseCard = lose;
    return handles;
}

// The HUD must already have its canvas, whose reference resolution is copied so that the cards
// keep their size and place after the move. The returned transform is the new parent of all three.
platform::Ref<const platform::Transform> BuildMenuLayer(platform::Scene& scene,
                                                        const MenusHandles& menus,
                                                        const platform::SceneObject& hud) {
    SceneObject& layer = scene.CreateObject("MenuLayer");
    auto& canvas = layer.AddComponent<platform::Canvas>();
    canvas.referenceResolution = hud.GetComponent<platform::Canvas>()->referenceResolution;
    // Above the chapter banner's -1, so an open menu covers the banner.
    canvas.sortingOrder = 1;
    layer.AddComponent<ScreenFit>();
    // The result cards too: over the picture's grey after a lost level, so that "Retry" never
    // looks switched off; they are closed before any fade starts.
    for (const platform::Ref<SceneObject>& card : {menus.winCard, menus.loseCard})
        card->GetTransform().SetParent(&layer.GetTransform(), false);
    // The menu takes its dim along as a child. The pause button is not moved and remains under the
    // HUD.
    menus.pauseMenuCard->GetTransform().SetParent(&layer.GetTransform(), false);
    return platform::Ref<const platform::Transform>(layer.GetTransform());
}

// Each element in turn goes behind the HUD's last child in the list, which draws it in front of
// those moved before. With the children win, lose, menu, pause, label the result is label, win,
// lose, menu, pause. The count is the HUD's, so this is meant for elements that are still its
// children.
void BringMenusToFront(const MenusHandles& menus, platform::SceneObject& hud) {
    for (const auto& element : menus.frontElements)
        element->GetTransform().SetSiblingIndex(hud.GetTransform().ChildCount());
}

}  // namespace app
