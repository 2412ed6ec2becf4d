/*
 * Opens and closes the panel once and checks that the menu object's visibility and the world's
 * time scale change together, the scale going to 0 and back to 1.
 */
#include "ui/pause_menu_panel.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world.h"
#include "support/test_world.h"
#include "ui/pause_behaviour.h"

namespace {

TEST(PauseMenuPanelTest, OpeningShowsTheCardAndStopsGameTimeClosingUndoesBoth) {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    auto& menu = scene.CreateObject("PauseMenu");
    // The menu starts hidden, so the first check can only pass if Open shows it.
    menu.SetActive(false);
    auto& button = scene.CreateObject("PauseButton");
    auto& panel = button.AddComponent<PauseMenuPanel>();
    panel.menu = menu;
    panel.pauser = button.AddComponent<PauseBehaviour>();
    test.Step();

    panel.Open();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(test.world.GetTime().timeScale, 0.0f);
    panel.Close();
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(test.world.GetTime().timeScale, 1.0f);
}

}  // namespace
