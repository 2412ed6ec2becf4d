#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/tuning.h"
#include "level_content/content_library.h"
#include "platform/core/object.h"
#include "shared/asset.h"

class IntSignal;
class PlayerMovement;
class SharedBool;
class SharedFloat;
class SharedInt;
class SharedObject;
class Signal;

namespace platform {
class Button;
class SceneObject;
class Transform;
class World;
}  // namespace platform

namespace app {

struct GameParts;
struct PartAssets;

/// The shared variables and signals of the level road, by the names the components use.
/// They live in the asset registry for the whole run.
struct GameAssets {
    // Progress and outcome.
    SharedBool* gameState = nullptr;
    SharedInt* currentLevel = nullptr;
    SharedInt* levelsPlayed = nullptr;
    SharedObject* currentLevelObject = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedInt* coolness = nullptr;
    SharedFloat* playerSpeed = nullptr;
    SharedFloat* filterWin = nullptr;
    // Stars: the current level's shares of two and three stars, the stars of the latest
    // result, the level's best and the sum of every level's best.
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    SharedInt* starsEarned = nullptr;
    SharedInt* bestStars = nullptr;
    SharedInt* starTotal = nullptr;
    /// Set by a win on the last level of the set.
    SharedBool* setCleared = nullptr;
    // The level loop.
    IntSignal* requestLevel = nullptr;
    IntSignal* dataLoaded = nullptr;
    Signal* unlockedNewLevel = nullptr;
    Signal* onLevelLoaded = nullptr;
    Signal* onGameplayStart = nullptr;
    Signal* onLevelWin = nullptr;
    Signal* onLevelFail = nullptr;
    Signal* onLevelRetry = nullptr;
    Signal* requestNextLevel = nullptr;
    Signal* requestReloadLevel = nullptr;
    Signal* nextLevel = nullptr;
    Signal* reloadLevel = nullptr;
    Signal* showTutorial = nullptr;
    // The run.
    Signal* onCoolItemEnter = nullptr;
    Signal* onLameItemEnter = nullptr;
    Signal* onHitWall = nullptr;
    Signal* endAnimation = nullptr;
    Signal* onWin = nullptr;
    Signal* onLose = nullptr;
    Signal* onActivateWinScreen = nullptr;
    Signal* onActivateLoseScreen = nullptr;
};

/// What the composed game shows the command line, the built-in players and the tests.
struct GameHandles {
    platform::Ref<platform::SceneObject> door;
    platform::Ref<PlayerMovement> doorMovement;
    platform::Ref<platform::Transform> itemParent;
    /// The continue buttons of the win and the lose panel (a player taps the visible one).
    std::vector<platform::Ref<platform::Button>> continueButtons;
    /// The pause button (the desktop's pause key taps it).
    platform::Ref<platform::SceneObject> pauseButton;
};

/// A read-only look at the running game, for the per-frame trace and the tests: where the door
/// and the room rig stand, the HUD whose children are the panels, and whether the pause menu
/// is open. Nothing reached through it is meant to be changed.
struct GameView {
    platform::Ref<const platform::Transform> door;
    platform::Ref<const platform::Transform> roomRig;
    /// The HUD canvas and the pause menu's canvas over it; their direct children are the
    /// user-interface panels.
    platform::Ref<const platform::Transform> hud;
    platform::Ref<const platform::Transform> menuLayer;
    const SharedBool* pauseMenuOpen = nullptr;
};

/// Start-up choices that are not content: the level debugger's testing options.
struct GameSettings {
    std::optional<int> forceLevel;
    std::optional<bool> skipLevels;
    /// The reduced-motion switch while the preferences hold none.
    bool reducedMotion = false;
};

/// The composition root: loads the content, builds the persistent scene from its parts
/// (src/app/parts, one builder per persistent object) and wires the level road
/// (src/app/level_road.cpp).
class Game {
public:
    /// Loads and checks content from `contentDir`; on any fault returns nullptr and fills
    /// `report`. The world must be fresh; the game lives as long as it.
    static std::unique_ptr<Game> Create(platform::World& world,
                                        const std::filesystem::path& contentDir,
                                        const GameSettings& settings, ContentReport& report);

    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const GameAssets& Assets() const { return assets_; }
    const GameHandles& Handles() const { return handles_; }
    const GameView& View() const { return view_; }
    /// Every part of the persistent scene, as the level road wires them (the road's tests).
    const GameParts& Parts() const { return *parts_; }
    const Tuning& GetTuning() const { return tuning_; }
    AssetRegistry& Registry() { return registry_; }

private:
    Game(platform::World& world, Tuning tuning);

    void CreateAssets();
    PartAssets CreatePartAssets(const GameSettings& settings);
    /// The persistent scene: the parts of the level road, then the interface on top of them,
    /// then the bindings between them (level_road.cpp).
    void Build(const GameSettings& settings);
    void BuildPlayParts(GameParts& parts, const PartAssets& assets, const GameSettings& settings);
    void BuildInterface(GameParts& parts, const PartAssets& assets);

    platform::World* world_;
    Tuning tuning_;
    AssetRegistry registry_;
    std::unique_ptr<ContentLibrary> content_;
    GameAssets assets_;
    GameHandles handles_;
    GameView view_;
    std::unique_ptr<GameParts> parts_;
};

}  // namespace app
