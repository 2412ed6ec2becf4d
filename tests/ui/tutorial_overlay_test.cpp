/*
 * Checks a flip-book overlay that shows a list of pictures in turn, each for its own time, with an
 * optional text. TutorialType holds the pictures, times and text and hands them out one at a time;
 * TutorialManager moves to the next whenever its countdown runs out and puts it on the image and
 * label. The fixture wires the overlay to shared values for speed and text visibility, and its
 * tests call Show and then step frames to land just before or after a picture change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "support/test_world.h"
#include "ui/tutorial_manager.h"
#include "ui/tutorial_type.h"

namespace {

using platform::Sprite;
using Varnock::VUI::Shared::TutorialManager;
using Varnock::VUI::Shared::TutorialType;

// The rect's width and height matter here: the image's sizeDelta is expected to match them, so
// each picture gets a different size.
std::shared_ptr<const Sprite> MakeSprite(const char* name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0.0f, 0.0f, width, height};
    return sprite;
}

/// Pictures A, B, C staying 30, 15 and 45 thirtieths of a second (1, 0.5 and 1.5 s).
class TutorialOverlayTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    std::shared_ptr<const Sprite> a = MakeSprite("A", 10, 20);
    std::shared_ptr<const Sprite> b = MakeSprite("B", 30, 40);
    std::shared_ptr<const Sprite> c = MakeSprite("C", 50, 60);
    TutorialType animation;
    SharedFloat speed{1.0f};
    SharedBool showText{true};
    const glm::vec4 tint{0.2f, 0.4f, 0.6f, 0.8f};

    // Members are initialised in the order they are declared, so the world must stay first, each
    // parent ahead of its children and each object ahead of the components added to it.
    platform::SceneObject& hud = test.scene().CreateObject("HUD");
    platform::SceneObject& imageObject = test.scene().CreateObject("Hand", &hud.GetTransform());
    platform::SceneObject& textBox = test.scene().CreateObject("TextBox", &hud.GetTransform());
    platform::SceneObject& textObject = test.scene().CreateObject("Text", &textBox.GetTransform());
    platform::RectTransform& imageRect = imageObject.AddComponent<platform::RectTransform>();
    platform::Image& image = imageObject.AddComponent<platform::Image>();
    platform::TextLabel& label = textObject.AddComponent<platform::TextLabel>();
    TutorialManager& overlay = hud.AddComponent<TutorialManager>();

    void SetUp() override {
        animation.sprites = {a, b, c};
        animation.times = {30.0f, 15.0f, 45.0f};
        animation.text = "Swipe to steer";
        overlay.tutorialColor = tint;
        overlay.speedMultiplier = &speed;
        overlay.isToShowTutorialText = &showText;
        overlay.tutorialType = &animation;
        overlay.image = image;
        overlay.tutorialTextUI = label;
        // Both start hidden, so finding them active later proves that Show switched them on.
        imageObject.SetActive(false);
        textBox.SetActive(false);
        test.Step();
    }

    /// Steps `seconds` of 1/60 s frames (rounded to frames).
    void Run(float seconds) { test.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(TutorialOverlayTest, ShowPutsUpTheFirstPictureTintedAtItsOwnSizeWithTheText) {
    overlay.Show();
    EXPECT_TRUE(imageObject.ActiveSelf());
    EXPECT_TRUE(textBox.ActiveSelf());
    EXPECT_EQ(image.sprite, a);
    EXPECT_EQ(image.color, tint);
    EXPECT_EQ(label.color, tint);
    EXPECT_EQ(label.text, "Swipe to steer");
    EXPECT_EQ(imageRect.sizeDelta, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(overlay.TimeLeft(), 1.0f);
}

TEST_F(TutorialOverlayTest, FlipBookTimingFollowsTheSpeedFactor) {
    // Picture changes fall at 1, 1.5 and 3 s of normal speed, then the cycle starts again.
    const struct {
        float speed;
        float scale;
    } cases[] = {{1.0f, 1.0f}, {2.0f, 0.5f}};
    for (const auto& run : cases) {
        speed.SetValue(run.speed);
        overlay.Show();
        const auto at = [&](float seconds) { return seconds * run.scale; };
        // The checks sit 0.05 s either side of each change. At double speed the first change falls
        // at 0.5 s, so this runs 0.45 s and still finds A, and the next 0.1 s reaches B.
        Run(at(1.0f) - 0.05f);
        EXPECT_EQ(image.sprite, a) << run.speed;
        Run(0.1f);
        EXPECT_EQ(image.sprite, b) << run.speed;
        EXPECT_EQ(imageRect.sizeDelta, glm::vec2(30, 40));
        Run(at(0.5f) - 0.1f);
        EXPECT_EQ(image.sprite, b) << run.speed;
        Run(0.1f);
        EXPECT_EQ(image.sprite, c) << run.speed;
        Run(at(1.5f) - 0.1f);
        EXPECT_EQ(image.sprite, c) << run.speed;
        Run(0.1f);
        EXPECT_EQ(image.sprite, a) << run.speed;
        EXPECT_EQ(label.text, "Swipe to steer");
    }
}

TEST_F(TutorialOverlayTest, SpeedZeroAndPauseHoldThePicture) {
    overlay.Show();
    speed.SetValue(0.0f);
    Run(5.0f);
    EXPECT_EQ(image.sprite, a);
    speed.SetValue(1.0f);
    test.world.SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_EQ(image.sprite, a);
    test.world.SetTimeScale(1.0f);
    // A's full second was still left after both holds, so 1.05 s at normal speed is just enough to
    // reach B.
    Run(1.05f);
    EXPECT_EQ(image.sprite, b);
}

TEST_F(TutorialOverlayTest, AStepPastZeroChangesOncePerFrameAndDropsTheOvershoot) {
    animation.times = {1.0f, 1.0f, 1.0f};  // 1/30 s each, shorter than two frames
    overlay.Show();
    speed.SetValue(10.0f);  // each frame step is 1/6 s: far past every picture's time
    test.Step();
    EXPECT_EQ(image.sprite, b);
    // The step overshot A by 1/6 - 1/30 s, yet B starts with its whole 1/30 s; carrying the rest
    // over would skip pictures.
    EXPECT_FLOAT_EQ(overlay.TimeLeft(), 1.0f / 30.0f);
    test.Step();
    EXPECT_EQ(image.sprite, c);
    test.Step();
    EXPECT_EQ(image.sprite, a);
}

TEST_F(TutorialOverlayTest, ShowWhileShowingRestartsAtTheFirstPicture) {
    overlay.Show();
    Run(1.2f);
    ASSERT_EQ(image.sprite, b);
    overlay.Show();
    EXPECT_EQ(image.sprite, a);
    // B had 0.3 s left before the restart, so still seeing A after 0.9 s shows that the countdown
    // began again as well.
    Run(0.9f);
    EXPECT_EQ(image.sprite, a);
}

TEST_F(TutorialOverlayTest, TheTextBoxFollowsItsSwitchAtEveryPicture) {
    showText.SetValue(false);
    overlay.Show();
    EXPECT_FALSE(textBox.ActiveSelf());
    Run(1.1f);
    ASSERT_EQ(image.sprite, b);
    EXPECT_FALSE(textBox.ActiveSelf());
    showText.SetValue(true);
    // This crosses the change to C at 1.5 s, by which time the new value of the switch must have
    // been applied.
    Run(0.5f);
    ASSERT_EQ(image.sprite, c);
    EXPECT_TRUE(textBox.ActiveSelf());
}

TEST_F(TutorialOverlayTest, HideStopsPlaybackAndTheNextShowStartsOver) {
    overlay.Show();
    Run(1.1f);
    overlay.Hide();
    EXPECT_FALSE(imageObject.ActiveSelf());
    EXPECT_FALSE(textBox.ActiveSelf());
    Run(3.0f);
    EXPECT_EQ(image.sprite, b);
    overlay.Show();
    EXPECT_EQ(image.sprite, a);
}

TEST(TutorialTypeTest, HandsOutPicturesInOrderAndWraps) {
    TutorialType animation;
    auto x = std::make_shared<Sprite>();
    auto y = std::make_shared<Sprite>();
    animation.sprites = {x, y};
    // Times are in thirtieths of a second, so 60 gives 2 s. The third time has no picture and goes
    // unused: the wrap follows the two pictures.
    animation.times = {60.0f, 15.0f, 99.0f};
    animation.text = "tap";
    std::shared_ptr<const Sprite> sprite;
    float time = 0.0f;
    std::string text;
    const std::shared_ptr<const Sprite> expected[] = {x, y, x};
    const float seconds[] = {2.0f, 0.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(animation.GetSprite(sprite, time, text));
        EXPECT_EQ(sprite, expected[i]);
        EXPECT_FLOAT_EQ(time, seconds[i]);
        EXPECT_EQ(text, "tap");
    }
    animation.Reset();
    animation.GetSprite(sprite, time, text);
    EXPECT_EQ(sprite, x);
}

TEST(TutorialTypeTest, DataWithoutAPictureOrATimeHandsOutNothing) {
    TutorialType empty;
    TutorialType shortTimes;
    shortTimes.sprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    // Two pictures with one time make the data invalid as a whole, so even the first pair is not
    // handed out.
    shortTimes.times = {30.0f};
    for (TutorialType* animation : {&empty, &shortTimes}) {
        // Starting from a picture and 5 s shows that a failed call clears both outputs instead of
        // leaving them as they were.
        std::shared_ptr<const Sprite> sprite = std::make_shared<Sprite>();
        float time = 5.0f;
        std::string text;
        EXPECT_FALSE(animation->IsValid());
        EXPECT_FALSE(animation->GetSprite(sprite, time, text));
        EXPECT_EQ(sprite, nullptr);
        EXPECT_EQ(time, 0.0f);
    }
}

}  // namespace
