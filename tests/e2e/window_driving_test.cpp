// The run driver on the mouse path, which the window world reads: the built-in player and the
// scheduled presses reach the game there too, and a window waits for the result to be closed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "e2e_support.h"
#include "platform/core/scene_object.h"
#include "platform/devices/input.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace {

// A world set up as the window sets it up (the mouse path), on the fixed clock.
struct MousePathGame {
    platform::World world;
    std::unique_ptr<app::Game> game;

    explicit MousePathGame(const app::Options& options)
        : world(app::WorldOptionsFor(options, /*editorMode=*/true)) {
        world.GetInput().SetScreenSize(options.width, options.height);
        std::ostringstream errors;
        game = app::StartGame(world, options, errors);
        EXPECT_TRUE(game) << errors.str();
    }

    // Steps until the driver is done or `until` returns true, for at most `frames` frames.
    template <class Until>
    void Run(app::RunDriver& driver, long frames, Until until) {
        for (long n = 0; n < frames && !driver.Done() && !until(); ++n) {
            driver.BeforeFrame();
            world.Step(platform::Time::kFixedStep);
        }
    }
    void Run(app::RunDriver& driver, long frames) {
        Run(driver, frames, [] { return false; });
    }

    std::optional<glm::vec2> ShownContinueButton() const {
        for (const auto& button : game->Handles().continueButtons)
            if (button && button->GetObject().ActiveInHierarchy())
                if (auto* rect = button->GetObject().GetComponent<platform::RectTransform>())
                    return rect->ScreenRect().Center();
        return std::nullopt;
    }
};

TEST(WindowDriving, TheGreedyPlayerPlaysOnTheMousePathAsOnTheTouchPath) {
    e2e::TempDir dir;
    std::ostringstream headlessOut, errors;
    app::HeadlessRunner headless(
        e2e::Headless(app::Autoplay::Greedy, dir.File("headless.json"), 1, 0));
    ASSERT_EQ(headless.Run(headlessOut, errors), 0) << errors.str();
    ASSERT_EQ(headless.Results().size(), 1u);

    app::Options options = e2e::Headless(app::Autoplay::Greedy, dir.File("window.json"), 1, 0);
    options.mode = app::Mode::Window;
    MousePathGame run(options);
    ASSERT_TRUE(run.game);
    std::ostringstream lines;
    {
        app::RunDriver driver(options, app::WindowLimits(options), run.world, *run.game, &lines);
        run.Run(driver, 4000);
        EXPECT_TRUE(driver.Done()) << "the player closed the result and the next level was saved";
        ASSERT_EQ(driver.Results().size(), 1u);
        const app::LevelResult& mouse = driver.Results()[0];
        const app::LevelResult& touch = headless.Results()[0];
        EXPECT_EQ(mouse.score, touch.score) << lines.str() << headlessOut.str();
        EXPECT_EQ(mouse.win, touch.win);
        EXPECT_EQ(lines.str(), app::LevelLine(mouse) + "\n");
    }
    run.world.Quit();
    EXPECT_EQ(platform::FilePreferences(dir.File("window.json")).GetInt("LevelIndex", -1), 1);
}

TEST(WindowDriving, WithoutAPlayerTheWindowWaitsForAPersonToCloseTheResult) {
    e2e::TempDir dir;
    app::Options options = e2e::Headless(app::Autoplay::None, dir.File("prefs.json"), 1, 0);
    options.mode = app::Mode::Window;
    MousePathGame run(options);
    ASSERT_TRUE(run.game);
    app::RunDriver driver(options, app::WindowLimits(options), run.world, *run.game, nullptr);

    run.Run(driver, 4000, [&] { return run.ShownContinueButton().has_value(); });
    ASSERT_EQ(driver.Results().size(), 1u);
    run.Run(driver, 300);
    EXPECT_FALSE(driver.Done()) << "the window stays open while the result is shown";
    // Where the button stands once the card has scaled in.
    const auto button = run.ShownContinueButton();
    ASSERT_TRUE(button) << "the result panel is up";

    // A click, as the window's mouse reports it.
    platform::Input& input = run.world.GetInput();
    input.InjectMouse(*button, true);
    run.Run(driver, 1);
    input.InjectMouse(*button, false);
    run.Run(driver, 600);
    EXPECT_TRUE(driver.Done()) << "closing the result by hand ends the run once the next try is "
                                  "saved";
}

TEST(WindowDriving, PressesAreWindowPixelsOnAHighDensityScreen) {
    e2e::TempDir dir;
    app::Options options = e2e::Headless(app::Autoplay::None, dir.File("prefs.json"), 1, 0);
    options.mode = app::Mode::Window;
    // A 540 x 960 window drawn at twice the density; the pause button is at window pixel
    // (480, 60).
    options.width = 1080;
    options.height = 1920;
    options.presses = {{480, 60, 100}};
    MousePathGame run(options);
    ASSERT_TRUE(run.game);
    app::RunDriver driver(options, app::WindowLimits(options), run.world, *run.game, nullptr);
    driver.SetPressScale({2.0f, 2.0f});
    run.Run(driver, 103);
    EXPECT_EQ(run.world.GetTime().timeScale, 0.0f) << "the press hit the pause button";
}

}  // namespace
