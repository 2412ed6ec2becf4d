/*
 * Runs the pause menu as a wired whole: clicks and a lost screen reach the manager or a toggle,
 * which write shared switches and raise signals, and listeners on those pause time, change
 * pictures and save. The wiring is rebuilt by hand in one helper that the tests of the menu
 * construct on their world. Stored preferences have to be set before that helper is constructed,
 * because the manager loads them as its build scope closes. The tests then read the switches, the
 * sprites, the time scale and the stored integers, within one world or across worlds sharing a
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/bind.h"
#include "platform/core/scene.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/world.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "ui/pause_behaviour.h"
#include "ui/pause_manger_behaviour.h"
#include "ui/toggle_button_behaviour.h"
#include "ui/ui_pause_menu_reload.h"

namespace {

namespace fs = std::filesystem;
using platform::Sprite;
using Varnock::VUI::Shared::PauseMangerBehaviour;
using Varnock::VUI::Shared::ToggleButtonBehaviour;

// The sprites carry just a name; the checks compare the shared pointers, so two calls give two
// distinguishable pictures.
std::shared_ptr<const Sprite> MakeSprite(const char* name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

/// The pause menu as the scene wires it: the pause button opens the panel and pauses, each
/// toggle button flips its switch, shows it and saves.
struct PauseMenu {
    Signal onOpenPanel;
    Signal onClosePanel;
    SharedBool isOpen{false};
    // The game's switches start on.
    SharedBool audioStatus{true};
    SharedBool vibrationStatus{true};
    ConstBool hideOnEndScreen;
    std::shared_ptr<const Sprite> up = MakeSprite("pause up");
    std::shared_ptr<const Sprite> down = MakeSprite("pause down");
    std::shared_ptr<const Sprite> on = MakeSprite("on");
    std::shared_ptr<const Sprite> off = MakeSprite("off");
    std::shared_ptr<const Sprite> pressed = MakeSprite("pressed");

    PauseMangerBehaviour* manager = nullptr;
    platform::Image* pauseImage = nullptr;
    PauseBehaviour* pause = nullptr;
    ToggleButtonBehaviour* audioToggle = nullptr;
    platform::Button* audioButton = nullptr;

    explicit PauseMenu(platform::Scene& scene, bool hideOnEnd = true) : hideOnEndScreen(hideOnEnd) {
        // As in the game: everything is built and wired, then the manager loads the switches
        // when the scope closes, with the save-on-change listeners already in place.
        platform::Scene::BuildScope build(scene);
        // Build comes first because Wire makes its references from the pointers set there.
        Build(scene);
        Wire();
    }

    void Build(platform::Scene& scene) {
        auto& root = scene.CreateObject("PauseMenu");
        auto& pauseButton = scene.CreateObject("PauseButton", &root.GetTransform());
        pauseImage = &pauseButton.AddComponent<platform::Image>();
        manager = &root.AddComponent<PauseMangerBehaviour>();
        manager->onOpenPanel = &onOpenPanel;
        manager->onClosePanel = &onClosePanel;
        manager->isOpen = &isOpen;
        manager->AudioStatus = &audioStatus;
        manager->VibrationStatus = &vibrationStatus;
        manager->isToHideOnEndScreen = &hideOnEndScreen;
        manager->spritePauseUp = up;
        manager->spritePauseDown = down;
        manager->imageButtonPause = *pauseImage;
        pause = &root.AddComponent<PauseBehaviour>();

        auto& audioObject = scene.CreateObject("SoundButton", &root.GetTransform());
        audioObject.AddComponent<platform::Image>();
        audioButton = &audioObject.AddComponent<platform::Button>();
        audioToggle = &audioObject.AddComponent<ToggleButtonBehaviour>();
        audioToggle->onSprite = on;
        audioToggle->offSprite = off;
        audioToggle->pressedSprite = pressed;
        audioToggle->toggleVariable = &audioStatus;
    }

    // Connects the parts in the direction of control. The panel signals set the pause state; a
    // click flips the audio switch through Toggle, and the write to that switch then redraws the
    // button and saves.
    void Wire() {
        const platform::Ref<PauseMangerBehaviour> managerRef(manager);
        const platform::Ref<PauseBehaviour> pauseRef(pause);
        const platform::Ref<ToggleButtonBehaviour> toggleRef(audioToggle);
        onOpenPanel.AddListener([pauseRef] { pauseRef->SetPauseState(true); });
        onClosePanel.AddListener([pauseRef] { pauseRef->SetPauseState(false); });
        audioButton->onClick.AddListener(Bind(toggleRef, &ToggleButtonBehaviour::Toggle));
        audioStatus.AddChangeListener(
            BindIgnoringPayload<const bool&>(toggleRef, &ToggleButtonBehaviour::UpdateSprite));
        // Save gets no word of which switch changed, as the payload is dropped. A load that writes
        // the switches one after the other would call it between the two, when one still holds its
        // default.
        for (SharedBool* status : {&audioStatus, &vibrationStatus})
            status->AddChangeListener(
                BindIgnoringPayload<const bool&>(managerRef, &PauseMangerBehaviour::Save));
    }
};

// Members build on each other in this order: the folder, a path in it, the file in that. The
// temporary folder is destroyed last of them.
struct SettingsFileTest : ::testing::Test {
    testing_support::TempDir temp;
    // Not made yet: the preferences make their own folder.
    fs::path dir = temp.Path() / "settings";
    fs::path file = dir / "preferences.json";

    // Each call opens a new preferences object on the same file, so a second world sees what the
    // first one left on disk.
    platform::WorldOptions OnFile() {
        platform::WorldOptions options;
        options.preferences = std::make_unique<platform::FilePreferences>(file);
        return options;
    }
};

TEST(PauseMenuTest, FirstLaunchHasSoundAndVibrationOn) {
    testing_support::TestWorld test;
    PauseMenu menu(test.scene());
    EXPECT_TRUE(menu.audioStatus.Value());
    EXPECT_TRUE(menu.vibrationStatus.Value());
    test.Step();
    EXPECT_EQ(menu.audioToggle->image->sprite, menu.on);
}

TEST(PauseMenuTest, OnlyAStoredOneReadsAsOn) {
    // On means exactly 1, not merely non-zero: 2 and -1 both load as off.
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        testing_support::TestWorld test;
        test.world.Prefs().SetInt("audioON", c.stored);
        test.world.Prefs().SetInt("vibrationON", c.stored);
        PauseMenu menu(test.scene());
        EXPECT_EQ(menu.audioStatus.Value(), c.on) << c.stored;
        EXPECT_EQ(menu.vibrationStatus.Value(), c.on) << c.stored;
    }
}

TEST(PauseMenuTest, BothStoredSwitchesSurviveTheLoad) {
    // The pairs with a 0 catch a save made halfway through the load, which would replace a stored
    // 0 by the starting value of 1.
    const struct {
        int audio;
        int vibration;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "audio " << c.audio << " vibration " << c.vibration);
        testing_support::TestWorld test;
        test.world.Prefs().SetInt("audioON", c.audio);
        test.world.Prefs().SetInt("vibrationON", c.vibration);
        PauseMenu menu(test.scene());
        EXPECT_EQ(menu.audioStatus.Value(), c.audio == 1);
        EXPECT_EQ(menu.vibrationStatus.Value(), c.vibration == 1);
        test.Step();
        // The fallback -9 is none of the stored values, so a missing key cannot pass for a stored
        // 0.
        EXPECT_EQ(test.world.Prefs().GetInt("audioON", -9), c.audio);
        EXPECT_EQ(test.world.Prefs().GetInt("vibrationON", -9), c.vibration);
    }
}

TEST(PauseMenuTest, LosingTheScreenOpensTheMenuOnceAndOnlyWhileThePauseButtonShows) {
    testing_support::TestWorld test;
    PauseMenu menu(test.scene());
    int opened = 0;
    menu.onOpenPanel.AddListener([&] { ++opened; });
    test.Step();
    // Losing the screen goes through the same open signal as a click, which is why the time scale
    // drops to 0 too.
    test.world.SetApplicationPaused(true);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menu.isOpen.Value());
    EXPECT_EQ(test.world.GetTime().timeScale, 0.0f);
    // Coming back leaves the menu open; a second loss does not close it.
    test.world.SetApplicationPaused(false);
    test.world.SetApplicationPaused(true);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menu.isOpen.Value());

    // With the pause button gone (the run has ended) there is nothing to pause.
    menu.manager->ClickedPauseButton();
    // The click above closed the open menu, so an opening after the hide would show in the counter
    // and in isOpen.
    menu.manager->HideOnEndScreen();
    test.world.SetApplicationPaused(true);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu.isOpen.Value());
}

TEST(PauseMenuTest, SaveWritesZeroOrOne) {
    testing_support::TestWorld test;
    test.world.Prefs().SetInt("audioON", 2);
    test.world.Prefs().SetInt("vibrationON", 7);
    PauseMenu menu(test.scene());
    // Both stored values loaded as off, 2 and 7 not being 1. Turning vibration on gives the two
    // different results: 2 is rewritten as 0 and 7 as 1.
    menu.vibrationStatus.SetValue(true);
    menu.manager->Save();
    EXPECT_EQ(test.world.Prefs().GetInt("audioON", -9), 0);
    EXPECT_EQ(test.world.Prefs().GetInt("vibrationON", -9), 1);
}

TEST(PauseMenuTest, TwoClicksOpenThenCloseWithOneSignalAndTheMatchingPictureEach) {
    testing_support::TestWorld test;
    PauseMenu menu(test.scene());
    int opened = 0;
    int closed = 0;
    std::shared_ptr<const Sprite> pictureWhenRaised;
    menu.onOpenPanel.AddListener([&] {
        ++opened;
        // Keeps the picture as it stands during the raise, so the test can tell that the manager
        // swaps the sprite before it signals.
        pictureWhenRaised = menu.pauseImage->sprite;
    });
    menu.onClosePanel.AddListener([&] {
        ++closed;
        pictureWhenRaised = menu.pauseImage->sprite;
    });

    menu.manager->ClickedPauseButton();
    EXPECT_TRUE(menu.isOpen.Value());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(pictureWhenRaised, menu.down);
    EXPECT_EQ(menu.manager->GetPauseButtonSprite(), menu.down);
    EXPECT_EQ(test.world.GetTime().timeScale, 0.0f);

    // The second click raises the close signal alone: opened stays at 1 while closed goes from 0
    // to 1.
    menu.manager->ClickedPauseButton();
    EXPECT_FALSE(menu.isOpen.Value());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pictureWhenRaised, menu.up);
    EXPECT_EQ(test.world.GetTime().timeScale, 1.0f);
}

TEST(PauseMenuTest, HideOnEndScreenFollowsTheDesignersSwitch) {
    for (const bool hide : {true, false}) {
        testing_support::TestWorld test;
        PauseMenu menu(test.scene(), hide);
        menu.manager->HideOnEndScreen();
        EXPECT_EQ(menu.pauseImage->GetObject().ActiveSelf(), !hide);
    }
}

TEST(PauseMenuTest, ToggleFlipsTheSwitchButOnlyUpdateSpriteChangesThePicture) {
    testing_support::TestWorld test;
    PauseMenu menu(test.scene());
    test.Step();
    EXPECT_EQ(menu.audioButton->transition, platform::ButtonTransition::SpriteSwap);
    EXPECT_EQ(menu.audioButton->GetSpriteState().pressedSprite, menu.pressed);

    // Without the scene's change listeners.
    SharedBool bare{true};
    // Toggle now writes a variable nobody listens to, so the picture keeps its old sprite until
    // UpdateSprite reads the new value.
    menu.audioToggle->toggleVariable = &bare;
    menu.audioToggle->Toggle();
    EXPECT_FALSE(bare.Value());
    EXPECT_EQ(menu.audioToggle->image->sprite, menu.on);
    menu.audioToggle->UpdateSprite();
    EXPECT_EQ(menu.audioToggle->image->sprite, menu.off);
}

TEST(PauseMenuTest, AClickOnTheToggleButtonSavesAndShowsTheNewSetting) {
    testing_support::TestWorld test;
    PauseMenu menu(test.scene());
    test.Step();
    // The click runs the whole chain: Toggle writes false, the change listeners swap the picture
    // and store 0, while vibration stays stored as 1.
    menu.audioButton->onClick.Invoke();
    EXPECT_FALSE(menu.audioStatus.Value());
    EXPECT_EQ(menu.audioToggle->image->sprite, menu.off);
    EXPECT_EQ(test.world.Prefs().GetInt("audioON", -9), 0);
    EXPECT_EQ(test.world.Prefs().GetInt("vibrationON", -9), 1);
}

TEST_F(SettingsFileTest, ARelaunchKeepsBothSwitchesAsTheyWereSaved) {
    {
        testing_support::TestWorld test(OnFile());
        PauseMenu menu(test.scene());
        test.Step();
        menu.audioButton->onClick.Invoke();    // saved by the scene's wiring
        menu.vibrationStatus.SetValue(false);  // so is this
        // Stepping waits for the preferences writer, so the file is complete before this world
        // ends and the next one opens it.
        test.Step();
    }
    // Two relaunches: loading must not put one switch's default over the other's stored value.
    for (int launch = 0; launch < 2; ++launch) {
        // A fresh menu starts with both switches at true, so each false seen below must come from
        // the file; the second pass also catches a first one that wrote defaults back.
        testing_support::TestWorld relaunched(OnFile());
        PauseMenu menu(relaunched.scene());
        relaunched.Step();
        EXPECT_FALSE(menu.audioStatus.Value()) << launch;
        EXPECT_EQ(menu.audioToggle->image->sprite, menu.off);
        EXPECT_FALSE(menu.vibrationStatus.Value()) << launch;
    }
}

// Reload hands the request on through the signal it is given, once per call.
TEST(PauseMenuTest, ReloadRaisesTheReloadRequest) {
    testing_support::TestWorld test;
    Signal reload;
    int requests = 0;
    reload.AddListener([&] { ++requests; });
    auto& button = test.scene().CreateObject("Restart").AddComponent<UIPauseMenuReload>();
    button.reload = &reload;
    button.Reload();
    EXPECT_EQ(requests, 1);
}

}  // namespace
