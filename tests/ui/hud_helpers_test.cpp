/*
 * Tests four small interface components by calling their methods directly and reading the labels,
 * images, rectangles and canvas they change. Each fixture builds its objects in a fresh world
 * through member initialisers, so the world has to be declared first and parents before their
 * children. Links between a fixture's components are set in SetUp, before a test calls anything.
 * Several checks start from unusual values, such as a child that is already off or a label away
 * from the origin, so that a reset to a default cannot pass for a correct result.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"
#include "ui/button_pressed_displacement.h"
#include "ui/canvas_render_mode.h"
#include "ui/toggle_hide_ui.h"
#include "ui/update_label_behaviour.h"

namespace {

using Varnock::VUI::Shared::UpdateLabelBehaviour;

class LevelLabelTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    SharedInt levelPlaying{12};
    ConstBool hideAtEnd{true};
    platform::SceneObject& object = test.scene().CreateObject("LevelLabel");
    platform::TextLabel& text = object.AddComponent<platform::TextLabel>();
    UpdateLabelBehaviour& label = object.AddComponent<UpdateLabelBehaviour>();

    void SetUp() override {
        // The label component works through these links: the text it writes, the switch HideLabel
        // asks, and the variable holding the number.
        label.label = text;
        label.isToHideAtLevelEnd = &hideAtEnd;
        label.levelPlaying = &levelPlaying;
    }
};

TEST_F(LevelLabelTest, ShowsTheWordASpaceAndTheNumberAsItIs) {
    label.ShowLabel();
    EXPECT_EQ(text.text, "Level 12");
    label.prependLabel = "";
    levelPlaying.SetValue(-3);
    label.ShowLabel();
    // The space stays when the word is empty, and the number is neither clamped nor made positive.
    EXPECT_EQ(text.text, " -3");
}

TEST_F(LevelLabelTest, AMissingLevelVariableShowsAnErrorOrStopsACompositionThatRequiresIt) {
    label.levelPlaying = nullptr;
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "required" : "on its own");
        label.levelPlayingRequired = required;
        // The missing variable is listed by name only when it is marked as required; comparing
        // with the loop value covers both cases.
        EXPECT_EQ(platform::MissingReferences(label).find("UpdateLabelBehaviour.levelPlaying") !=
                      std::string::npos,
                  required);
    }
    // On its own, the label says what is missing and nothing else fails.
    platform::log::Capture log;
    label.levelPlayingRequired = false;
    label.ShowLabel();
    EXPECT_EQ(text.text, "Error:nullRef");
    EXPECT_EQ(log.Count(platform::log::Level::Error, "levelPlaying"), 1);
    label.HideLabel();
    EXPECT_EQ(text.text, "");
}

TEST_F(LevelLabelTest, HideLabelBlanksOnlyWhenAsked) {
    label.ShowLabel();
    label.HideLabel();
    EXPECT_EQ(text.text, "");

    ConstBool keep{false};
    label.isToHideAtLevelEnd = &keep;
    label.ShowLabel();
    label.HideLabel();
    EXPECT_EQ(text.text, "Level 12");
}

class ToggleHideUITest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    platform::SceneObject& self = test.scene().CreateObject("HideButton");
    platform::Image& selfImage = self.AddComponent<platform::Image>();
    platform::SceneObject& selfTextObject =
        test.scene().CreateObject("Label", &self.GetTransform());
    platform::TextLabel& selfText = selfTextObject.AddComponent<platform::TextLabel>();
    ToggleHideUI& toggle = self.AddComponent<ToggleHideUI>();

    platform::SceneObject& panel = test.scene().CreateObject("Panel");
    platform::SceneObject& child = test.scene().CreateObject("Child", &panel.GetTransform());
    platform::SceneObject& grandchild =
        test.scene().CreateObject("Grandchild", &child.GetTransform());
    platform::SceneObject& hiddenChild = test.scene().CreateObject("Off", &panel.GetTransform());

    void SetUp() override {
        // One child starts off so that switching all to on can be told from restoring earlier
        // states.
        hiddenChild.SetActive(false);
        // The list names the button's own object beside the panel; that one is faded instead of
        // deactivated, so it stays active while the rest is hidden.
        toggle.images = {panel, self};
    }
    // Reads each object's own flag, not the inherited state, so a child left untouched under an
    // inactive panel would fail.
    void ExpectAll(bool active) {
        for (platform::SceneObject* o : {&panel, &child, &grandchild, &hiddenChild})
            EXPECT_EQ(o->ActiveSelf(), active) << o->Name();
    }
};

TEST_F(ToggleHideUITest, ToggleSetsEveryDescendantAndFadesItsOwnObject) {
    toggle.Toggle();
    EXPECT_FALSE(toggle.state);
    ExpectAll(false);
    EXPECT_TRUE(self.ActiveSelf());
    // The button's own image and label fade to zero alpha and return as opaque white and opaque
    // black.
    EXPECT_EQ(selfImage.color, glm::vec4(0.0f));
    EXPECT_EQ(selfText.color, glm::vec4(0.0f));

    toggle.Toggle();
    EXPECT_TRUE(toggle.state);
    ExpectAll(true);  // the child that was off before is on now too
    EXPECT_EQ(selfImage.color, glm::vec4(1.0f));
    EXPECT_EQ(selfText.color, glm::vec4(0, 0, 0, 1));
}

TEST_F(ToggleHideUITest, SetStateTrueShowsAndFalseHides) {
    toggle.SetState(false);
    ExpectAll(false);
    toggle.SetState(true);
    ExpectAll(true);
    // Repeating the same state must change nothing.
    toggle.SetState(true);
    ExpectAll(true);
}

TEST_F(ToggleHideUITest, NothingIsTouchedBeforeTheFirstSwitch) {
    test.Step();
    // A frame alone must not apply the initial state: the child that SetUp turned off stays off.
    EXPECT_FALSE(hiddenChild.ActiveSelf());
    EXPECT_EQ(selfText.color, glm::vec4(0, 0, 0, 1));  // the label's own default
}

class ButtonDisplacementTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    platform::SceneObject& canvasObject = test.scene().CreateObject("Canvas");
    platform::Canvas& canvas = canvasObject.AddComponent<platform::Canvas>();
    platform::SceneObject& buttonObject =
        test.scene().CreateObject("Button", &canvasObject.GetTransform());
    platform::SceneObject& labelObject =
        test.scene().CreateObject("Label", &buttonObject.GetTransform());
    platform::Button& button = buttonObject.AddComponent<platform::Button>();
    platform::RectTransform& labelRect = labelObject.AddComponent<platform::RectTransform>();
    Varnock::ButtonPressedDisplacement& displacement =
        buttonObject.AddComponent<Varnock::ButtonPressedDisplacement>();

    void SetUp() override {
        canvasObject.AddComponent<platform::RectTransform>();
        buttonObject.AddComponent<platform::RectTransform>();
        // A resting place other than zero shows that release returns the label to where it was.
        labelRect.anchoredPosition = {7.0f, 3.0f};
        displacement.textRect = labelRect;
        test.Step();
    }
};

TEST_F(ButtonDisplacementTest, PressMovesTheLabelDownAndReleaseRestoresItExactly) {
    const glm::vec3 rest = labelRect.LocalPosition();
    displacement.Down();
    // The default offset is 4 units down; setting offsetX to 2 later adds a sideways part to the
    // next press.
    EXPECT_EQ(labelRect.LocalPosition(), rest + glm::vec3(0.0f, -4.0f, 0.0f));
    displacement.Up();
    EXPECT_EQ(labelRect.LocalPosition(), rest);

    displacement.offsetX = 2;
    displacement.Down();
    EXPECT_EQ(labelRect.LocalPosition(), rest + glm::vec3(2.0f, -4.0f, 0.0f));
}

TEST_F(ButtonDisplacementTest, ANonInteractableButtonKeepsItsLabelStill) {
    const glm::vec3 rest = labelRect.LocalPosition();
    // The label is pressed while the button works, then the button is disabled: release is ignored
    // and the label stays 4 down until a release with the button enabled again.
    displacement.Down();
    button.interactable = false;
    displacement.Up();
    EXPECT_EQ(labelRect.LocalPosition(), rest + glm::vec3(0.0f, -4.0f, 0.0f));
    button.interactable = true;
    displacement.Up();
    EXPECT_EQ(labelRect.LocalPosition(), rest);
    button.interactable = false;
    displacement.Down();
    EXPECT_EQ(labelRect.LocalPosition(), rest);
}

TEST(CanvasRenderModeTest, RendersThroughTheMainCameraOfItsCreation) {
    testing_support::TestWorld test;
    // This camera is created first and left untagged, so picking the first camera found would fail
    // the test.
    auto& other = test.scene().CreateObject("Other").AddComponent<platform::Camera>();
    auto& mainObject = test.scene().CreateObject("Main");
    mainObject.SetTag("MainCamera");
    auto& main = mainObject.AddComponent<platform::Camera>();

    auto& canvasObject = test.scene().CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<platform::Canvas>();
    canvasObject.AddComponent<CanvasRenderMode>();
    // Checked without stepping a frame: the canvas is set up while the component is being added.
    EXPECT_EQ(canvas.renderMode, platform::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.worldCamera.Get(), &main);
    EXPECT_NE(canvas.worldCamera.Get(), &other);
}

}  // namespace
