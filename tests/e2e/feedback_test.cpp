// Which channels answer each gameplay moment in the composed game, and how much the screen
// shakes, in a greedy run of the last shipped level.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "e2e_support.h"
#include "effects/screen_control.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/world.h"
#include "shared/signal.h"

namespace {

struct Answer {
    int moments = 0;
    int withSound = 0;
    int withPulse = 0;
    int withShake = 0;
    int duringShake = 0;
    platform::HapticKind lastPulse = platform::HapticKind::None;
};

TEST(Feedback, EachMomentAnswersOnTwoChannelsAndOnlyALameEntryShakesTheView) {
    constexpr int kLastShippedLevel = 39;
    const e2e::TempDir dir;
    app::HeadlessRunner runner(
        e2e::Headless(app::Autoplay::Greedy, dir.File("prefs.json"), 1, kLastShippedLevel));
    std::map<std::string, Answer> answers;
    const ScreenControl* shake = nullptr;
    std::uint64_t audioSeen = 0;
    std::size_t pulsesSeen = 0;
    int playFrames = 0, shakeFrames = 0;
    bool playing = false, attached = false, shakingBefore = false;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        if (!attached) {
            attached = true;
            for (platform::SceneObject* root : world.GetScene().RootObjects())
                if (auto* found = root->GetComponent<ScreenControl>()) shake = found;
            const app::GameAssets& a = game.Assets();
            // Registered after the game's own listeners: by the time these run, the moment's
            // feedback has been given.
            auto watch = [&](Signal* signal, const char* name) {
                signal->AddListener([&, name, &world = world] {
                    Answer& answer = answers[name];
                    ++answer.moments;
                    const std::uint64_t audio = world.Audio().PlayCount();
                    const auto& pulses = world.Haptics().Events();
                    answer.withSound += audio > audioSeen ? 1 : 0;
                    answer.withPulse += pulses.size() > pulsesSeen ? 1 : 0;
                    if (pulses.size() > pulsesSeen) answer.lastPulse = pulses.back().kind;
                    // A shake that this moment started (one already running ignores requests).
                    const bool shaking = shake && shake->IsShaking();
                    answer.withShake += shaking && !shakingBefore ? 1 : 0;
                    answer.duringShake += shakingBefore ? 1 : 0;
                    shakingBefore = shaking;
                    audioSeen = audio;
                    pulsesSeen = pulses.size();
                });
            };
            watch(a.onCoolItemEnter, "cool");
            watch(a.onLameItemEnter, "lame");
            watch(a.onHitWall, "wall");
            a.onGameplayStart->AddListener([&] { playing = true; });
            a.endAnimation->AddListener([&] { playing = false; });
        }
        audioSeen = world.Audio().PlayCount();
        pulsesSeen = world.Haptics().Events().size();
        shakingBefore = shake && shake->IsShaking();
        if (playing) {
            ++playFrames;
            shakeFrames += shake && shake->IsShaking() ? 1 : 0;
        }
    };
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(out, err), 0) << err.str();
    ASSERT_NE(shake, nullptr);
    ASSERT_GT(playFrames, 600) << out.str();

    for (const char* name : {"cool", "wall"}) {
        const Answer& answer = answers[name];
        ASSERT_GT(answer.moments, 0) << name;
        EXPECT_EQ(answer.withSound, answer.moments) << name;
        EXPECT_EQ(answer.withPulse, answer.moments) << name;
    }
    EXPECT_EQ(answers["cool"].lastPulse, platform::HapticKind::LightImpact);
    // Sweeping someone into a wall is good play: a soft tick, never a shake.
    EXPECT_EQ(answers["wall"].lastPulse, platform::HapticKind::SoftImpact);
    EXPECT_EQ(answers["wall"].withShake, 0);
    // The greedy player lets few lame ones in; each one it does gets sound, pulse and a shake
    // (unless one is still running, which a second request leaves alone).
    const Answer& lame = answers["lame"];
    EXPECT_EQ(lame.withSound, lame.moments);
    EXPECT_EQ(lame.withPulse, lame.moments);
    EXPECT_GT(lame.moments, 0);
    EXPECT_EQ(lame.withShake + lame.duringShake, lame.moments);
    EXPECT_GT(lame.withShake, 0);
    EXPECT_LT(4 * shakeFrames, playFrames) << shakeFrames << " of " << playFrames << " frames";
}

// With the reduced-motion switch on (here from the command line, as the browser page passes the
// system's setting), a lame entry leaves the view where it was: no shake, no punch of the camera.
TEST(Feedback, ReducedMotionLeavesTheCameraStillOnALameEntry) {
    const e2e::TempDir dir;
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        app::Options options = e2e::Headless(app::Autoplay::Greedy, dir.File("prefs.json"), 1, 39);
        options.reducedMotion = reduced;
        app::HeadlessRunner runner(options);
        const platform::Transform* rig = nullptr;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
        int lameEntries = 0;
        int turnedFrames = 0;
        runner.afterFrame = [&](platform::World& world, app::Game& game) {
            if (!rig) {
                for (platform::SceneObject* root : world.GetScene().RootObjects())
                    if (root->GetComponent<ScreenControl>()) rig = &root->GetTransform();
                game.Assets().onLameItemEnter->AddListener([&] { ++lameEntries; });
            }
            // Once in place for the run, the camera's rotation changes only when it is punched.
            if (rig && world.GetTime().frameCount > 10 && rig->LocalRotation() != rest)
                ++turnedFrames;
            if (rig) rest = rig->LocalRotation();
        };
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(out, err), 0);
        ASSERT_GT(lameEntries, 0) << "the run lets lame ones in";
        if (reduced)
            EXPECT_EQ(turnedFrames, 0) << "the camera never turned";
        else
            EXPECT_GT(turnedFrames, 0) << "a lame entry punches the view";
    }
}

}  // namespace
