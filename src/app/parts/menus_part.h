#pragma once

#include <array>
#include <vector>

#include "platform/core/object.h"

class ConstBool;
class FeedbackCue;
class GameManager;
class PauseMenuPanel;
class ResultPanels;
class ResultSummary;
class UIPauseMenuReload;
class SharedBool;
class SharedFloat;
class SharedInt;
class Signal;
namespace platform {
class Button;
class Scene;
class Transform;
class SceneObject;
}  // namespace platform
namespace Varnock::VUI::Shared {
class PauseMangerBehaviour;
class ToggleButtonBehaviour;
}  // namespace Varnock::VUI::Shared

namespace app {

/// The menus on the HUD: the pause button and its menu (sound and vibration switches,
/// restart), and the result cards with their continue buttons.
struct MenusDef {
    platform::Ref<platform::SceneObject> hud;
    SharedBool* audioSwitch = nullptr;
    SharedBool* vibrationSwitch = nullptr;
    SharedBool* reducedMotion = nullptr;
    SharedBool* menuOpen = nullptr;
    Signal* onOpenPanel = nullptr;
    Signal* onClosePanel = nullptr;
    ConstBool* hidePauseOnEndScreen = nullptr;
    /// Raised by the restart button.
    Signal* requestReloadLevel = nullptr;
    platform::Ref<GameManager> gameManager;
    /// Played as a result card's stars light, one per star.
    std::array<platform::Ref<FeedbackCue>, 3> starCues;
    /// What a result card sums up: the level number, the score, its total, the win share, the
    /// shares of the second and third star and the best stars.
    SharedInt* levelsPlayed = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedFloat* filterWin = nullptr;
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    /// The level's best stars, the sum of the bests and the most the set gives.
    SharedInt* bestStars = nullptr;
    SharedInt* starTotal = nullptr;
    int mostStars = 0;
    /// True after a win on the last level of the set: the win card says so.
    SharedBool* setCleared = nullptr;
};

/// A switch of the pause menu and the shared value it flips.
struct MenuToggle {
    platform::Ref<platform::Button> button;
    platform::Ref<Varnock::VUI::Shared::ToggleButtonBehaviour> behaviour;
    SharedBool* variable = nullptr;
};

struct MenusHandles {
    platform::Ref<Varnock::VUI::Shared::PauseMangerBehaviour> pauseButton;
    platform::Ref<platform::Button> pauseButtonClick;
    /// The sound and the vibration switch, saved together; the reduced-motion switch.
    std::vector<MenuToggle> toggles;
    MenuToggle reducedMotionToggle;
    /// The pause menu's dim layer beside its card (a tap there resumes), and its buttons.
    platform::Ref<platform::Button> besideMenu;
    platform::Ref<platform::Button> restartButton;
    platform::Ref<UIPauseMenuReload> restart;
    platform::Ref<platform::Button> resumeButton;
    /// The win and the lose card's summaries, whose stars light one by one.
    std::vector<platform::Ref<ResultSummary>> resultSummaries;
    platform::Ref<PauseMenuPanel> pauseMenu;
    platform::Ref<ResultPanels> resultPanels;
    /// The continue buttons of the win and the lose card (a player taps the visible one).
    std::vector<platform::Ref<platform::Button>> continueButtons;
    /// What BringMenusToFront puts on top, in drawing order.
    std::vector<platform::Ref<platform::SceneObject>> frontElements;
    platform::Ref<platform::SceneObject> pauseMenuCard;
    platform::Ref<platform::SceneObject> winCard;
    platform::Ref<platform::SceneObject> loseCard;
    /// The pause menu's own canvas (BuildMenuLayer).
    platform::Ref<const platform::Transform> menuLayer;
};

/// "PauseButton", "PauseMenu", "WinPanel" and "LosePanel" under the HUD, with their buttons
/// wired to their components and to the click cue.
MenusHandles BuildMenus(const MenusDef& def);

/// Moves the result cards, the pause menu and, over it, the pause button that closes it to the
/// end of the HUD, so they are drawn above everything built before.
void BringMenusToFront(const MenusHandles& menus, platform::SceneObject& hud);

/// "MenuLayer": a canvas over the fades and the picture's grey that the pause menu and the result
/// cards move to, so an open menu stays readable while a pause holds a fade and a lost level's
/// card keeps its colours; the rest of the HUD is covered by the fades.
/// It takes the HUD canvas's reference screen.
platform::Ref<const platform::Transform> BuildMenuLayer(platform::Scene& scene,
                                                        const MenusHandles& menus,
                                                        const platform::SceneObject& hud);

}  // namespace app
