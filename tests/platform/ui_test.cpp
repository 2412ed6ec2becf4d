/*
 * Checks the UI from layout to input and drawing on a test world with one canvas and one button.
 * Rectangles are laid out in canvas units and compared in screen pixels, with y growing upwards.
 * Injected touches or mouse events take effect when the world steps; they reach the button through
 * hit testing and show up in its listeners' counters and in the image's active sprite. Further
 * tests cover safe-area insets, canvas scaling, opacity tweens, the immediate GUI's recorded
 * commands, the drawing order and the text room of a label.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/render_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"

namespace {

using platform::Button;
using platform::Canvas;
using platform::Image;
using platform::Rect;
using platform::RectTransform;
using platform::Sprite;
using platform::Texture2D;
using platform::TouchPhase;

// Sprites are compared by pointer in these tests, so each call makes a distinct one, even for
// equal sizes.
std::shared_ptr<const Sprite> MakeSprite(const char* name, int width, int height) {
    return Sprite::Create(name, std::make_shared<Texture2D>(width, height));
}

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    // Screen rectangles come out of float scaling, so they are matched to a thousandth of a pixel.
    const float e = 1e-3f;
    if (std::abs(actual.x - expected.x) < e && std::abs(actual.y - expected.y) < e &&
        std::abs(actual.width - expected.width) < e &&
        std::abs(actual.height - expected.height) < e)
        return ::testing::AssertionSuccess();
    // The failure carries only the actual numbers; the expected ones already stand in the text of
    // the failed expectation.
    return ::testing::AssertionFailure() << "actual (" << actual.x << ", " << actual.y << ", "
                                         << actual.width << ", " << actual.height << ")";
}

// A 540 × 960 screen, a canvas at scale 2 (270 × 480 units), and a 100 × 50 button whose
// centre is 100 units above the canvas centre: on screen x 170..370, y 630..730.
class UiTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    platform::SceneObject& canvasObject = test.scene().CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    platform::SceneObject& buttonObject =
        test.scene().CreateObject("Button", &canvasObject.GetTransform());
    RectTransform& buttonRect = buttonObject.AddComponent<RectTransform>();
    Image& image = buttonObject.AddComponent<Image>();
    std::shared_ptr<const Sprite> normal = MakeSprite("normal", 64, 32);
    std::shared_ptr<const Sprite> pressedSprite = MakeSprite("pressed", 64, 32);
    std::shared_ptr<const Sprite> disabledSprite = MakeSprite("disabled", 64, 32);
    // Null until SetUp adds the component, which happens after the image has its normal sprite.
    Button* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;

    void SetUp() override {
        canvas.scaleFactor = 2.0f;
        buttonRect.sizeDelta = {100, 50};
        buttonRect.anchoredPosition = {0, 100};
        image.sprite = normal;
        button = &buttonObject.AddComponent<Button>();
        button->transition = platform::ButtonTransition::SpriteSwap;
        button->spriteState.pressedSprite = pressedSprite;
        button->spriteState.disabledSprite = disabledSprite;
        // The listeners capture the fixture and count events, so a test can tell a press, a
        // release and a click apart and notice one that fires twice.
        button->onPointerDown.AddListener([this] { ++downs; });
        button->onPointerUp.AddListener([this] { ++ups; });
        button->onClick.AddListener([this] { ++clicks; });
    }

    // Injecting only queues the touch; the one step after it lets the UI handle it, so counters
    // and sprites can be checked as soon as this returns.
    void Touch(TouchPhase phase, glm::vec2 position) {
        test.world.GetInput().InjectTouch({phase, position, 0});
        test.Step();
    }

    platform::SceneObject& AddChild(const char* name, platform::SceneObject& parent) {
        return test.scene().CreateObject(name, &parent.GetTransform());
    }
};

TEST_F(UiTest, LaysTheButtonOutOnTheScreen) {
    // The canvas centre is pixel (270, 480). 100 units up at scale 2 puts the button's centre at
    // (270, 680), and its 200 × 100 pixels start at (170, 630).
    EXPECT_TRUE(SameRect(buttonRect.ScreenRect(), {170, 630, 200, 100}));

    // Stretched over the whole canvas.
    auto& full = AddChild("full", canvasObject).AddComponent<RectTransform>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
    // exactly as large as the canvas.
    full.sizeDelta = {0, 0};
    EXPECT_TRUE(SameRect(full.ScreenRect(), {0, 0, 540, 960}));

    // A child pinned by its top-right corner to the button's top-right corner.
    auto& corner = AddChild("corner", buttonObject).AddComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {10, 10};
    // The button's top-right corner is (370, 730), and 10 units are 20 pixels, reaching down and
    // left from it because the pivot is that same corner.
    EXPECT_TRUE(SameRect(corner.ScreenRect(), {350, 710, 20, 20}));

    // The object's local scale shrinks the button about its pivot, and its children with it.
    buttonObject.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(SameRect(buttonRect.ScreenRect(), {220, 655, 100, 50}));
    // The shrunken button's corner is (320, 705), and the child is now 10 pixels wide: 10 units ×
    // 2 × 0.5.
    EXPECT_TRUE(SameRect(corner.ScreenRect(), {310, 695, 10, 10}));
}

// The safe area's insets are screen pixels; the canvas here is at scale 2.
TEST_F(UiTest, ElementsThatFitTheSafeAreaMoveOutOfTheInsets) {
    struct Case {
        const char* name;
        glm::vec2 anchor;
        Rect unsafe;  // on the whole screen
        Rect safe;    // with top 40, right 20, bottom 60, left 10
    };
    const Case cases[] = {
        {"top right, as the pause button", {1, 1}, {440, 910, 200, 100}, {420, 870, 200, 100}},
        {"top left, as the level label", {0, 1}, {-100, 910, 200, 100}, {-90, 870, 200, 100}},
        {"bottom middle, as a result card", {0.5f, 0}, {170, -50, 200, 100}, {165, 10, 200, 100}},
        {"middle", {0.5f, 0.5f}, {170, 430, 200, 100}, {165, 440, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The insets belong to the UI system and outlast an iteration, so they are cleared before
        // the unsafe rectangle is measured.
        test.world.Ui().SetSafeArea({});
        auto& rect = AddChild(c.name, canvasObject).AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = c.anchor;
        rect.sizeDelta = {100, 50};
        rect.fitsSafeArea = true;
        EXPECT_TRUE(SameRect(rect.ScreenRect(), c.unsafe));
        // The order is top, right, bottom, left, in pixels.
        test.world.Ui().SetSafeArea({40, 20, 60, 10});
        EXPECT_TRUE(SameRect(rect.ScreenRect(), c.safe));
    }

    // Stretched, it covers the safe area; an element that does not fit it stays where it was,
    // and so does a child of one that does (it follows its parent).
    auto& stretched = AddChild("stretched", canvasObject).AddComponent<RectTransform>();
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    stretched.sizeDelta = {0, 0};
    stretched.fitsSafeArea = true;
    EXPECT_TRUE(SameRect(stretched.ScreenRect(), {10, 60, 510, 860}));
    EXPECT_TRUE(SameRect(buttonRect.ScreenRect(), {170, 630, 200, 100}));
    auto& child = AddChild("child", stretched.GetObject()).AddComponent<RectTransform>();
    child.anchorMin = child.anchorMax = child.pivot = {1, 1};
    child.sizeDelta = {10, 10};
    // The stretched parent's top-right corner is (520, 920), so a 20 pixel child pinned there
    // starts at (500, 900). Applying the insets a second time would push it further in.
    EXPECT_TRUE(SameRect(child.ScreenRect(), {500, 900, 20, 20}));

    // Taps follow the picture.
    buttonRect.fitsSafeArea = true;
    EXPECT_TRUE(SameRect(buttonRect.ScreenRect(), {165, 640, 200, 100}));
    // This point lies in the button's old rectangle but below and right of the new one, x 165..365
    // and y 640..740. The next point is the reverse: inside the new one and outside the old.
    EXPECT_EQ(test.world.Ui().HitTest(test.world, {368, 635}), nullptr);
    EXPECT_EQ(test.world.Ui().HitTest(test.world, {166, 738}), button);

    // Negative insets are none.
    test.world.Ui().SetSafeArea({-5, -5, -5, -5});
    EXPECT_TRUE(test.world.Ui().SafeArea().IsZero());
    // The button still asks to fit the safe area, so its return to the original place shows that
    // the insets count as zero.
    EXPECT_TRUE(SameRect(buttonRect.ScreenRect(), {170, 630, 200, 100}));
}

TEST_F(UiTest, ScreenPointsMapToTheElementsOwnSpace) {
    buttonObject.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    glm::vec2 local{0.0f};
    ASSERT_TRUE(buttonRect.ScreenPointToLocalPoint({270, 680}, nullptr, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Canvas scale 2 times local scale 0.5 makes one local unit one pixel, so 50 right and 25 up
    // on the screen are the same in local units.
    ASSERT_TRUE(buttonRect.ScreenPointToLocalPoint({320, 705}, nullptr, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);  // the scaled rectangle's corner is still (50, 25)
    EXPECT_NEAR(local.y, 25.0f, 1e-3f);
    // A zero scale flattens the rectangle to a line; no single local x matches a screen point, so
    // the conversion has to report failure.
    buttonObject.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(buttonRect.ScreenPointToLocalPoint({320, 705}, nullptr, local));
}

TEST_F(UiTest, LocalPositionMovesTheAnchoredPosition) {
    const glm::vec3 rest = buttonRect.LocalPosition();
    EXPECT_EQ(rest, glm::vec3(0, 100, 0));
    // A change of local position carries over unit for unit to the anchored position, so an effect
    // can nudge the element by -4 and put it back without knowing the anchors.
    buttonRect.SetLocalPosition(rest + glm::vec3(0, -4, 0));
    EXPECT_EQ(buttonRect.anchoredPosition, glm::vec2(0, 96));
    buttonRect.SetLocalPosition(rest);
    EXPECT_EQ(buttonRect.anchoredPosition, glm::vec2(0, 100));
}

TEST_F(UiTest, HitTestFindsTheButtonUnderThePointer) {
    // A label on the button passes presses to it.
    auto& labelObject = AddChild("label", buttonObject);
    labelObject.AddComponent<RectTransform>().sizeDelta = {20, 20};
    labelObject.AddComponent<platform::TextLabel>();
    platform::UiSystem& ui = test.world.Ui();
    struct Case {
        glm::vec2 point;
        bool hits;
    };
    const Case cases[] = {
        {{270, 680}, true},  {{170, 630}, true},  {{370, 730}, true}, {{169, 680}, false},
        {{270, 731}, false}, {{270, 300}, false}, {{-5, -5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(ui.HitTest(test.world, c.point), c.hits ? button : nullptr);
    }
    // Raycast names the topmost graphic, here the label, while HitTest at the same point gives the
    // button that the label sits on.
    EXPECT_TRUE(ui.Raycast(test.world, {270, 680})->GetObject().Name() == "label");

    buttonObject.SetActive(false);
    EXPECT_EQ(ui.HitTest(test.world, {270, 680}), nullptr);
}

TEST_F(UiTest, AGraphicOnTopSwallowsThePress) {
    auto& overlayObject = test.scene().CreateObject("Overlay canvas");
    // The higher sorting order places this canvas above the fixture's one.
    overlayObject.AddComponent<Canvas>().sortingOrder = 1;
    auto& cover = AddChild("cover", overlayObject);
    cover.AddComponent<RectTransform>().sizeDelta = {540, 960};
    auto& coverImage = cover.AddComponent<Image>();
    // The cover belongs to no button, so the press finds nothing rather than falling through to
    // the button beneath it.
    EXPECT_EQ(test.world.Ui().HitTest(test.world, {270, 680}), nullptr);
    // A graphic that is no raycast target is skipped, and the button can be reached again although
    // the cover is still there.
    coverImage.raycastTarget = false;
    EXPECT_EQ(test.world.Ui().HitTest(test.world, {270, 680}), button);
}

TEST_F(UiTest, PressAndReleaseOnTheButtonClicksIt) {
    Touch(TouchPhase::Began, {270, 680});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->IsPressed());
    // The pressed look is a temporary override that ActiveSprite reports; once the press ends it
    // falls back to the image's own sprite.
    EXPECT_EQ(image.ActiveSprite(), pressedSprite);
    EXPECT_EQ(image.sprite, normal) << "the swap leaves the image's own sprite alone";
    Touch(TouchPhase::Moved, {300, 700});
    Touch(TouchPhase::Ended, {300, 700});
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.ActiveSprite(), normal);
}

TEST_F(UiTest, ReleaseElsewhereOrCancelGivesPointerUpWithoutAClick) {
    struct Case {
        const char* name;
        TouchPhase end;
        glm::vec2 at;
    };
    const Case cases[] = {
        {"released outside", TouchPhase::Ended, {10, 10}},
        {"cancelled on the button", TouchPhase::Canceled, {270, 680}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's counters carry over between cases, so each starts from zero.
        downs = ups = clicks = 0;
        Touch(TouchPhase::Began, {270, 680});
        Touch(c.end, c.at);
        // One more frame gives a late click or a repeated pointer-up the chance to show.
        test.Step();
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(button->IsPressed());
    }
    // A press that starts off the button and ends on it is no click either.
    downs = ups = clicks = 0;
    Touch(TouchPhase::Began, {10, 10});
    Touch(TouchPhase::Ended, {270, 680});
    EXPECT_EQ(downs + ups + clicks, 0);
}

TEST_F(UiTest, ANonInteractableButtonReportsPointerButNeverClicks) {
    button->interactable = false;
    // The disabled look is read after a frame has passed since the flag changed.
    test.Step();
    EXPECT_EQ(image.ActiveSprite(), disabledSprite);
    Touch(TouchPhase::Began, {270, 680});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image.ActiveSprite(), disabledSprite);
    Touch(TouchPhase::Ended, {270, 680});
    // Pointer events still reach the listeners; only the pressed state, the sprite swap and the
    // click depend on interactable.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TheMouseClicksToo) {
    // Press and release are both injected before a frame runs, so a quick click must not be lost
    // when the two arrive together.
    test.world.GetInput().InjectMouse({270, 680}, true);
    test.world.GetInput().InjectMouse({270, 680}, false);
    test.Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ReplacingTheSpriteStateChangesThePressedLook) {
    // This is a copy, so the change has no effect until it is set back; the disabled sprite
    // travels along in it unchanged.
    platform::SpriteState state = button->GetSpriteState();
    const auto other = MakeSprite("other", 8, 8);
    state.pressedSprite = other;
    button->SetSpriteState(state);
    EXPECT_EQ(button->GetSpriteState().disabledSprite, disabledSprite);
    Touch(TouchPhase::Began, {270, 680});
    EXPECT_EQ(image.ActiveSprite(), other);
}

TEST_F(UiTest, NativeSizeIsTheSpritesSize) {
    // Stretched anchors would make the size 270 + 64 by 480 + 32 units. For Size to equal the
    // sprite's 64 × 32, SetNativeSize has to bring the anchors together as well.
    buttonRect.anchorMin = {0, 0};
    buttonRect.anchorMax = {1, 1};
    image.sprite = MakeSprite("wide", 64, 32);
    image.SetNativeSize();
    EXPECT_EQ(buttonRect.sizeDelta, glm::vec2(64, 32));
    EXPECT_EQ(buttonRect.Size(), glm::vec2(64, 32));
}

TEST_F(UiTest, ReferenceResolutionSetsTheScaleFactor) {
    // The reference resolution takes over from the fixture's fixed factor of 2. Both axes agree on
    // 540 / 1080 = 960 / 1920 = 0.5, so the canvas measures 1080 × 1920 units.
    canvas.referenceResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas.Size(), glm::vec2(1080, 1920));
    test.world.GetInput().SetScreenSize(540, 1920);
    canvas.matchWidthOrHeight = 0.5f;
    // Now width gives 0.5 and height gives 1. The blend is geometric, 0.5^0.5 × 1^0.5 = 0.707,
    // where a plain average would give 0.75. A match of 1 uses the height alone.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(0.5f), 1e-5f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(UiTest, OpacityTweensReachTheirTargetAndStopWithTheirGraphic) {
    auto& label = AddChild("label", canvasObject).AddComponent<platform::TextLabel>();
    label.SetOpacity(0.0f);
    platform::TweenOpacity(*button, label, 1.0f, 0.25f);
    platform::TweenOpacity(*button, image, 0.0f, 0.5f);
    // 16 frames complete the label's 0.25 s and leave the image's 0.5 s tween about halfway.
    test.Step(16);
    EXPECT_FLOAT_EQ(label.Opacity(), 1.0f);
    // The image sits on the button's own object, so this removes the tween's graphic and its owner
    // together.
    test.scene().Destroy(buttonObject.GetComponent<Image>()->GetObject());
    test.Step(30);  // the image's tween ends with it, without touching freed memory
    EXPECT_EQ(test.world.Tweens().ActiveCount(), 0u);
}

// Draws a full-screen cover, as the legacy fade does.
struct Cover : platform::GuiBehaviour {
    std::shared_ptr<const Texture2D> dot = std::make_shared<Texture2D>(1, 1);
    platform::GuiStyle style;
    int passes = 0;
    void OnGui(platform::ImmediateGui& gui) override {
        ++passes;
        gui.color = {0, 0, 0, 0.5f};
        gui.depth = -1000;
        // The rectangle starts 10 pixels outside the screen and is 10 larger than it, so on 540 ×
        // 960 it is 550 × 970 and ends exactly at the far edges.
        gui.Label({-10, -10, gui.ScreenWidth() + 10.0f, gui.ScreenHeight() + 10.0f}, dot, style);
    }
};

TEST_F(UiTest, ImmediateGuiRunsOncePerFrameAndIsRecorded) {
    auto& cover = test.scene().CreateObject("cover").AddComponent<Cover>();
    cover.style.normalBackground = std::make_shared<Texture2D>(4, 4);
    test.Step(2);
    EXPECT_EQ(cover.passes, 2);
    const auto commands = test.world.Renderer().GuiCommands();
    // Two frames have run but one command is held, so the list covers the latest frame and does
    // not grow.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(SameRect(commands[0].rect, {-10, -10, 550, 970}));
    EXPECT_EQ(commands[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(commands[0].depth, -1000);
    EXPECT_EQ(commands[0].content, cover.dot);
    EXPECT_EQ(commands[0].background, cover.style.normalBackground);

    cover.SetEnabled(false);
    test.Step();
    EXPECT_EQ(cover.passes, 2);
    // With no behaviour drawing, the next frame must leave the list empty, or the old cover would
    // stay on the screen.
    EXPECT_TRUE(test.world.Renderer().GuiCommands().empty());
}

TEST_F(UiTest, GraphicsAreCollectedInDrawingOrder) {
    auto& second = AddChild("second", canvasObject).AddComponent<Image>();
    auto& cameraCanvasObject = test.scene().CreateObject("HUD");
    auto& cameraCanvas = cameraCanvasObject.AddComponent<Canvas>();
    auto& hud = AddChild("hud", cameraCanvasObject).AddComponent<Image>();
    auto& cameraObject = test.scene().CreateObject("camera");
    cameraCanvas.renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    cameraCanvas.worldCamera = &cameraObject.AddComponent<platform::Camera>();

    auto overlay = test.world.Ui().CollectGraphics(test.scene(),
                                                   platform::CanvasRenderMode::ScreenSpaceOverlay);
    ASSERT_EQ(overlay.size(), 2u);
    // Within a canvas the order follows the hierarchy: the button was created before second, so it
    // is drawn first and second lies on top.
    EXPECT_EQ(overlay[0], &image);
    EXPECT_EQ(overlay[1], &second);
    auto through = test.world.Ui().CollectGraphics(test.scene(),
                                                   platform::CanvasRenderMode::ScreenSpaceCamera);
    ASSERT_EQ(through.size(), 1u);
    EXPECT_EQ(through[0], &hud);
    cameraCanvas.worldCamera.Reset();  // without its camera it draws as an overlay
    // The two graphics of the first canvas are joined by hud, whose render mode is unchanged.
    EXPECT_EQ(test.world.Ui()
                  .CollectGraphics(test.scene(), platform::CanvasRenderMode::ScreenSpaceOverlay)
                  .size(),
              3u);
}

}  // namespace

namespace {

TEST(TextLabelTest, AFormattedTextIsWrittenInPlaceAndCutAtTheRoomALabelHas) {
    platform::TextLabel label;
    // Keeping the buffer's address lets the test detect a reallocation, which would move the text
    // elsewhere.
    const char* const before = label.text.data();
    label.SetFormatted("%d%% cool  (%d%% to win)", 85, 60);
    EXPECT_EQ(label.text, "85% cool  (60% to win)");
    EXPECT_EQ(label.text.data(), before) << "the text stays in the label's own room";
    label.SetFormatted("%s", std::string(200, 'x').c_str());
    // One character of the room goes to the terminating zero, so the 200 characters are cut to
    // kTextRoom - 1 and do not make the string grow.
    EXPECT_EQ(label.text, std::string(platform::TextLabel::kTextRoom - 1, 'x'));
    EXPECT_EQ(label.text.data(), before);
}

}  // namespace
