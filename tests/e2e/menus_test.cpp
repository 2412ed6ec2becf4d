// The menus, the tutorial and the analytics of the composed game, driven the way a player and
// the command line drive them: taps at window pixels and whole headless runs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "e2e_support.h"
#include "gameplay/tutorial_hand_controller.h"
#include "gameplay/tutorial_stop.h"
#include "gameplay/ui_screen_from_world_target.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace {

// Plays whole headless runs and checks the pause menu, the tutorial stops and the analytics file.
// Each test sets up options, schedules taps by frame number where it needs them, and installs an
// afterFrame callback that samples the world while Run plays. Saved files and results are read
// once Run has returned. gtest builds a new fixture for each test, so settings saved by one test
// do not reach another.
struct MenusTest : ::testing::Test {
    e2e::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;

    app::Options Headless(long levels) const {
        app::Options options = e2e::Headless(app::Autoplay::Greedy, dir.File("prefs.json"), levels);
        options.logLevel = "error";
        return options;
    }
};

// On the default 540 x 960 screen, in window pixels from the top-left.
constexpr app::ScheduledPress Press(int x, int y, long frame) {
    return {x, y, frame};
}
// These points are tied to the menu's layout: if a button moves, its tap lands elsewhere and the
// checks that depend on it fail.
constexpr int kPauseX = 480, kPauseY = 60;
constexpr int kSoundX = 180, kSoundY = 420;
constexpr int kRestartX = 270, kRestartY = 630;

TEST_F(MenusTest, PauseHoldsTheDoorTheSoundSwitchIsSavedAndRestartReplaysTheLevel) {
    app::Options options = Headless(1);
    // The pause button opens the menu at 200 and closes it at 260, with the sound switch tapped in
    // between. It opens again at 400 so that Restart can be reached at 430.
    options.presses = {Press(kPauseX, kPauseY, 200), Press(kSoundX, kSoundY, 230),
                       Press(kPauseX, kPauseY, 260), Press(kPauseX, kPauseY, 400),
                       Press(kRestartX, kRestartY, 430)};
    app::HeadlessRunner runner(options);
    long frame = 0;
    float doorZAtPause = -1.0f;
    bool heldStill = true;
    int gameplayStarts = 0;
    int startIndex = -1;
    bool sameIndexAgain = false;
    bool subscribed = false;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        ++frame;
        // The game is handed over only inside the callback, so the listener is added on the first
        // call, and the flag keeps later frames from adding it again. It captures the test's
        // locals by reference, and they outlive the run.
        if (!subscribed) {
            subscribed = true;
            game.Assets().onGameplayStart->AddListener([&, current = game.Assets().currentLevel] {
                ++gameplayStarts;
                // The first start heard stores its index, with -1 meaning none yet. Each later
                // start compares against it, so the flag holds the outcome of the latest one.
                if (startIndex < 0) {
                    startIndex = current->Value();
                } else {
                    sameIndexAgain = current->Value() == startIndex;
                }
            });
        }
        const float z = game.Handles().door.Get()->GetTransform().Position().z;
        // Sampled two frames after the tap at 200, when the pause must have taken hold. This door
        // position is the reference for the frames that follow.
        if (frame == 202) {
            EXPECT_EQ(world.GetTime().timeScale, 0.0f) << "the pause button stops game time";
            doorZAtPause = z;
        }
        // Covers frames 203 to 259, before the tap at 260 resumes the game. The comparison is
        // exact because a held door must not move at all, and one differing frame is enough to
        // clear the flag.
        if (frame > 202 && frame < 260 && z != doorZAtPause) heldStill = false;
        if (frame == 265) {
            EXPECT_EQ(world.GetTime().timeScale, 1.0f) << "pressing again resumes";
        }
    };
    ASSERT_EQ(runner.Run(out, err), 0);

    EXPECT_TRUE(heldStill) << "the door stands still while the menu is open";
    // The fallback is 1, so a 0 can only come from a value that was written to the file.
    EXPECT_EQ(platform::FilePreferences(dir.File("prefs.json")).GetInt("audioON", 1), 0)
        << "the sound switch was flipped off and saved";
    EXPECT_GE(gameplayStarts, 2) << "restart starts the level again";
    EXPECT_TRUE(sameIndexAgain) << "restart reloads the same level";
    ASSERT_EQ(runner.Results().size(), 1u);
}

// The pause menu's card: Resume below Restart, and a tap beside the card resumes too; a tap on
// the card away from its buttons keeps the game paused.
constexpr int kResumeX = 270, kResumeY = 730;
constexpr int kBesideX = 270, kBesideY = 900;
constexpr int kCardX = 80, kCardY = 300;
constexpr int kReducedMotionX = 150, kReducedMotionY = 302;

TEST_F(MenusTest, ResumeAndATapBesideTheCardResumeATapOnTheCardDoesNot) {
    app::Options options = Headless(1);
    // The second pause at 300 stays open through the tap on the card at 320 and the switch at 340,
    // until the tap beside the card at 360.
    options.presses = {Press(kPauseX, kPauseY, 200),
                       Press(kResumeX, kResumeY, 230),
                       Press(kPauseX, kPauseY, 300),
                       Press(kCardX, kCardY, 320),
                       Press(kReducedMotionX, kReducedMotionY, 340),
                       Press(kBesideX, kBesideY, 360)};
    // Leaves room for the last sample at frame 365 without playing the level to its end.
    options.frames = 400;
    app::HeadlessRunner runner(options);
    std::map<long, float> timeScale;
    long frame = 0;
    runner.afterFrame = [&](platform::World& world, app::Game&) {
        // Frames count from 1. Reading a frame that never ran would give 0 from the map, the same
        // as paused, so the checks for 1 at 235 and 365 also show that the run got that far.
        timeScale[++frame] = world.GetTime().timeScale;
    };
    runner.Run(out, err);
    EXPECT_EQ(timeScale[205], 0.0f) << "paused";
    EXPECT_EQ(timeScale[235], 1.0f) << "Resume resumes";
    EXPECT_EQ(timeScale[305], 0.0f) << "paused again";
    // Taken after both taps at 320 and 340, so it covers the bare card and the switch.
    EXPECT_EQ(timeScale[345], 0.0f) << "a tap on the card itself keeps the pause";
    EXPECT_EQ(timeScale[365], 1.0f) << "a tap beside the card resumes";
    // The reduced-motion switch flipped on and kept, under its own key, the others untouched.
    const platform::FilePreferences prefs(dir.File("prefs.json"));
    // The fallback -1 stands for a key that was never written: the first check needs a stored 1,
    // the second needs audioON to be absent.
    EXPECT_EQ(prefs.GetInt("reducedMotion", -1), 1);
    EXPECT_EQ(prefs.GetInt("audioON", -1), -1);
}

// While a stop holds the door, the hand's fingertip (its pivot) sits on the screen over the
// character it points at, and that character is still ahead of the door.
void ExpectTheHandPointsAtTheNextCharacter(platform::World& world, app::Game& game) {
    auto* hand = world.GetScene().FindFirst<TutorialHandController>();
    // A fatal check here leaves only this helper; the calling test and its run go on.
    ASSERT_NE(hand, nullptr);
    UIScreenFromWorldTarget* follower = hand->uiScreen.Get();
    platform::Camera* camera = world.GetScene().MainCamera();
    ASSERT_TRUE(follower && camera);
    const platform::Transform* target = follower->target.Get();
    ASSERT_NE(target, nullptr) << "the hand has a character to point at";
    EXPECT_GT(target->Position().z, game.Handles().door.Get()->GetTransform().Position().z);

    // Adds the follower's own offset before projecting, so the expected point is the one the hand
    // aims at rather than the character's origin.
    const glm::vec3 point = camera->WorldToScreenPoint(target->Position() + follower->worldOffset);
    const auto* rect = hand->GetObject().GetComponent<platform::RectTransform>();
    const platform::Rect area = rect->ScreenRect();
    // The pivot is a fraction of the rectangle: with x 100, width 80 and pivot 0.25 the tip is at
    // 120.
    const glm::vec2 tip{area.x + area.width * rect->pivot.x, area.y + area.height * rect->pivot.y};
    // The hand follows the camera's pose of the frame before (the cameras move after it).
    EXPECT_NEAR(tip.x, point.x, 12.0f);
    EXPECT_NEAR(tip.y, point.y, 12.0f);
    EXPECT_TRUE(point.x >= 0.0f && point.x <= static_cast<float>(camera->PixelWidth()) &&
                point.y >= 0.0f && point.y <= static_cast<float>(camera->PixelHeight()))
        << "the character is on the screen";
}

TEST_F(MenusTest, LevelZeroHaltsAtItsTutorialStopsAndAnalyticsNamesEveryLevel) {
    app::Options options = Headless(2);
    options.analyticsFile = dir.File("analytics.jsonl");
    app::HeadlessRunner runner(options);
    int framesStopped = 0;
    bool speedRestored = false;
    float speedBefore = -1.0f;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        bool stopping = false;
        for (TutorialStop* stop : world.GetScene().FindAll<TutorialStop>(false))
            stopping = stopping || stop->IsStopping();
        const float speed = game.Assets().playerSpeed->Value();
        // Keeps the speed of the first frame, with -1 meaning not sampled yet. No stop may be
        // active on that frame, or 0 would become the speed to return to.
        if (speedBefore < 0.0f) speedBefore = speed;
        if (stopping) {
            ++framesStopped;
            EXPECT_EQ(speed, 0.0f) << "the door halts during a stop";
            ExpectTheHandPointsAtTheNextCharacter(world, game);
        } else if (framesStopped > 0 && speed == speedBefore) {
            // Reached only after at least one stopped frame, once the speed is exactly back at its
            // first value.
            speedRestored = true;
        }
    };
    ASSERT_EQ(runner.Run(out, err), 0);
    // At 60 frames a second two such stops last about 300 frames, so the bound of 120 leaves a
    // wide margin.
    EXPECT_GT(framesStopped, 2 * 60) << "two stops of 2.5 s each on level 0";
    EXPECT_TRUE(speedRestored);

    std::ifstream lines(dir.File("analytics.jsonl"));
    std::vector<std::pair<int, std::string>> events;
    // The file holds one JSON object per line, and each is parsed on its own.
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        events.emplace_back(event.at("status").get<int>(), event.at("name").get<std::string>());
        EXPECT_EQ(event.at("score").get<int>(), 0);
    }
    ASSERT_EQ(runner.Results().size(), 2u);
    // Each level gives a start with status 1, then 2 for a win or 3 for a loss. Names count from
    // one, so index 0 is "Level 001". Expecting "Level 002" next relies on the greedy player
    // winning level 0, because a loss would replay it.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Level 001"},
        {runner.Results()[0].win ? 2 : 3, "Level 001"},
        {1, "Level 002"},
        {runner.Results()[1].win ? 2 : 3, "Level 002"}};
    // More events than four are allowed, and only the first four are compared. The check must be
    // fatal, since begin() + 4 is valid only when that many exist.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector(events.begin(), events.begin() + 4), expected);
}

}  // namespace
