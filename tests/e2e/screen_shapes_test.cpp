// The composed game on phone screens of other shapes than 9:16: a taller screen shows more of
// the track with the door and the bar where 9:16 has them, and the HUD keeps out of a notch
// and a home bar.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "e2e_support.h"
#include "gameplay/coolness_bar.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace {

// The door's height in the picture and the bar's top edge below the screen's top (in screen
// widths: the HUD scales with the width), from the top, on chosen frames of a run.
struct Places {
    std::map<long, float> doorFromTop;
    std::map<long, float> barFromTop;
};

Places PlayIdle(int width, int height, const e2e::TempDir& dir) {
    app::Options options = e2e::Headless(app::Autoplay::Idle, dir.File("p.json"), 1, 1);
    options.frames = 700;
    options.width = width;
    options.height = height;
    app::HeadlessRunner runner(options);
    Places places;
    long frame = 0;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        ++frame;
        if (frame % 100 != 0) return;
        const platform::Camera* camera = world.GetScene().MainCamera();
        const glm::vec3 door = camera->WorldToViewportPoint(game.View().door->Position());
        places.doorFromTop[frame] = 1.0f - door.y;
        const auto* bar = world.GetScene().FindFirst<CoolnessBar>();
        const platform::Rect rect =
            bar->GetObject().GetComponent<platform::RectTransform>()->ScreenRect();
        places.barFromTop[frame] =
            (static_cast<float>(height) - rect.YMax()) / static_cast<float>(width);
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    std::filesystem::remove(dir.File("p.json"));
    return places;
}

TEST(ScreenShapes, ATallerPhoneKeepsTheDoorAndTheBarInPlace) {
    const e2e::TempDir dir;
    const Places reference = PlayIdle(540, 960, dir);
    ASSERT_FALSE(reference.doorFromTop.empty());
    // The door stands low on the screen, about seven tenths down.
    EXPECT_NEAR(reference.doorFromTop.begin()->second, 0.71f, 0.02f);
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1080, 2340},
                                        std::pair{1170, 2532}, std::pair{540, 1260}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Places places = PlayIdle(width, height, dir);
        ASSERT_EQ(places.doorFromTop.size(), reference.doorFromTop.size());
        for (const auto& [frame, fromTop] : reference.doorFromTop) {
            SCOPED_TRACE(frame);
            EXPECT_NEAR(places.doorFromTop.at(frame), fromTop, 0.01f);
            EXPECT_NEAR(places.barFromTop.at(frame), reference.barFromTop.at(frame), 0.001f);
        }
    }
}

TEST(ScreenShapes, TheHudKeepsInsideTheSafeArea) {
    const e2e::TempDir dir;
    // A 1170 x 2532 phone with its notch and its home bar.
    app::Options options = e2e::Headless(app::Autoplay::Greedy, dir.File("p.json"), 1, 1);
    options.width = 1170;
    options.height = 2532;
    options.safeArea = {141, 0, 102, 0};
    app::HeadlessRunner runner(options);
    const platform::Rect safe = platform::Rect::MinMax({0, 102}, {1170, 2532 - 141});
    std::map<std::string, bool> seen;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        std::vector<const platform::SceneObject*> shown;
        shown.push_back(game.Handles().pauseButton.Get());
        shown.push_back(&world.GetScene().FindFirst<CoolnessBar>()->GetObject());
        for (const auto& button : game.Handles().continueButtons)
            if (button) shown.push_back(&button->GetObject());
        for (const platform::SceneObject* object : shown) {
            if (!object || !object->ActiveInHierarchy()) continue;
            const auto* rect = object->GetComponent<platform::RectTransform>();
            const platform::Rect on = rect->ScreenRect();
            // Scaled in from nothing: whole once it has its full size.
            if (on.width < 1.0f) continue;
            seen[object->Name()] = true;
            EXPECT_TRUE(safe.Contains(on.Min()) && safe.Contains(on.Max()))
                << object->Name() << " at " << on.x << "," << on.y << " " << on.width << "x"
                << on.height;
        }
    };
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(out, err), 0) << err.str();
    EXPECT_TRUE(seen["PauseButton"] && seen["CoolnessBar"] && seen["ContinueButton"]);
}

}  // namespace
