/*
 * Tests a camera fader whose opacity runs from 1 (the picture is visible) to 0 (covered by a
 * colour), and which passes each frame on either as a plain copy or through a material. The
 * fixture creates faders, records signals, callbacks and opacity marks as Moments, and ExpectTrace
 * compares such a record with the expected one. Other tests read the renderer's blit to see how
 * the picture was drawn. Tests that go through several faders destroy each before making the next,
 * so that a frame has one blit.
 */
#include "effects/fade_camera.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/shader_registry.h"
#include "platform/render/texture.h"
#include "platform/render_backend.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "support/test_world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Something that happened during a fade: an event, the opacity then, and the seconds since
/// the operation was called.
struct Moment {
    std::string what;
    float opacity;
    float at;
};

struct FadeCameraTest : ::testing::Test {
    testing_support::TestWorld test;
    // Faders hold the address of this variable, not its value, so a test sets their default time
    // by assigning to it. Calls that pass a time of their own do not depend on it.
    ConstFloat duration{1.0f};
    Signal between;
    Signal after;
    // The fader made last, set by MakeFader. Note reads its opacity, so a fader must exist before
    // a signal or callback fires.
    FadeCamera* current = nullptr;
    double calledAt = 0.0;
    std::vector<Moment> trace;

    FadeCameraTest() {
        // Listeners are added once for the whole test, so the signals write to the trace of
        // whichever fader is current.
        between.AddListener([this] { Note("signal"); });
        after.AddListener([this] { Note("after"); });
    }

    // Runs inside the fade's own step when a signal or callback calls it, and so records the
    // opacity at that very moment rather than at the end of the frame.
    void Note(const std::string& what) {
        trace.push_back(
            {what, current->Opacity(), static_cast<float>(test.world.GetTime().time - calledAt)});
    }
    FadeCamera::Callback Callback() {
        return [this] { Note("callback"); };
    }

    // Adds a new main camera with each call and leaves earlier ones in place. The fields are
    // filled in before the build scope closes; what a test changes afterwards has to be set before
    // the first Step.
    FadeCamera& MakeFader(bool startFaded = false, bool useTexture = false) {
        platform::Scene::BuildScope scope(test.scene());
        platform::SceneObject& camera = test.scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
        FadeCamera& fader = camera.AddComponent<FadeCamera>();
        fader.fadeDuration = &duration;
        fader.startFaded = startFaded;
        fader.useTexture = useTexture;
        fader.color = {0.2f, 0.0f, 0.4f, 1.0f};
        current = &fader;
        return fader;
    }

    /// Calls `operation` on a fresh fader and runs `seconds`, noting when the opacity first
    /// reaches 0 ("covered") and, if asked, when it is back at 1 after that ("shown").
    void Run(const std::function<void(FadeCamera&)>& operation, float seconds,
             bool noteShown = true) {
        trace.clear();
        FadeCamera& fader = MakeFader();
        // One frame passes before the operation, so that times are counted from a fader already
        // running and not from its creation.
        test.Step();
        calledAt = test.world.GetTime().time;
        operation(fader);
        bool covered = false;
        bool shown = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            test.Step();
            // Looked at after the step, so an event fired at the covered moment stands before
            // "covered" in the trace. The opacity is also 1 at the start, which is why "shown" has
            // to wait for "covered".
            if (!covered && fader.Opacity() == 0.0f) {
                covered = true;
                Note("covered");
            } else if (noteShown && covered && !shown && fader.Opacity() == 1.0f) {
                shown = true;
                Note("shown");
            }
        }
    }

    const platform::BlitRecord& LastBlit() {
        auto blits = test.world.Renderer().Blits();
        // Two faders alive at once would give two blits, and back() might then belong to the wrong
        // one. EXPECT is used because ASSERT works only in functions that return nothing.
        EXPECT_EQ(blits.size(), 1u);
        return blits.back();
    }
};

void ExpectTrace(const std::vector<Moment>& actual, const std::vector<Moment>& expected) {
    std::string seen;
    for (const Moment& m : actual) seen += m.what + "@" + std::to_string(m.at) + " ";
    // A different count ends the comparison here, before the loop could index past the shorter
    // list; the text in seen then shows what really happened.
    ASSERT_EQ(actual.size(), expected.size()) << seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].what, expected[i].what) << i;
        // Opacity is compared exactly, since events may fire only at a full 0 or 1 and not close
        // to it.
        EXPECT_EQ(actual[i].opacity, expected[i].opacity) << actual[i].what;
        // Each half of a fade may take one frame more than its time in float steps.
        EXPECT_NEAR(actual[i].at, expected[i].at, 2.5f * kFrame) << actual[i].what;
    }
}

TEST_F(FadeCameraTest, RegistersItselfAndBuildsTheMaterialOfItsVariant) {
    FadeCamera& plain = MakeFader();
    EXPECT_EQ(FadeCamera::Instance.Get(), &plain);
    ASSERT_NE(plain.GetMaterial(), nullptr);
    EXPECT_EQ(plain.GetMaterial()->GetShader()->Name(), "Hidden/FadeCameraShader");
    FadeCamera& masked = MakeFader(false, true);
    EXPECT_EQ(FadeCamera::Instance.Get(), &masked) << "the fader created last";
    EXPECT_EQ(masked.GetMaterial()->GetShader()->Name(), "Hidden/FadeCameraTextureShader");
    // The first fader is still alive, but Instance does not fall back to it once the newer one is
    // gone.
    test.scene().DestroyImmediate(masked.GetObject());
    EXPECT_FALSE(FadeCamera::Instance.IsValid()) << "a destroyed fader is never reached";
}

TEST_F(FadeCameraTest, StartFadedCoversTheFirstFrameThenComesIntoViewOverTheDuration) {
    // A quarter of the way, the linear fade stands at 0.25 and the quadratic one at 0.25 * 0.25 =
    // 0.0625, so the two cases tell whether the ease was applied.
    struct Case {
        platform::Ease ease;
        float afterQuarter;  // opacity a quarter of the way through the half-second fade
    };
    for (const Case c :
         {Case{platform::Ease::Linear, 0.25f}, Case{platform::Ease::InQuad, 0.0625f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        duration = ConstFloat(0.5f);
        FadeCamera& fader = MakeFader(true);
        fader.fadeEaseType = c.ease;
        test.Step();
        const platform::BlitRecord& first = LastBlit();
        ASSERT_TRUE(first.throughMaterial);
        EXPECT_EQ(first.material.GetFloat("_opacity"), 0.0f) << "the first frame is covered";
        EXPECT_EQ(first.material.MainColor(), glm::vec4(0.2f, 0.0f, 0.4f, 1.0f));
        test.Step(8);  // 7.5 frames of the fade, which starts on the second
        EXPECT_NEAR(fader.Opacity(), c.afterQuarter, 0.02f) << "eased by fadeEaseType";
        // With the 8 frames above this makes 31 after the first, one more than the 30 of half a
        // second, to allow for rounding.
        test.Step(23);
        EXPECT_EQ(fader.Opacity(), 1.0f);
        EXPECT_FALSE(LastBlit().throughMaterial) << "an idle fader copies the picture";
        test.scene().DestroyImmediate(fader.GetObject());
    }
}

TEST_F(FadeCameraTest, NearlyVisibleSnapsToOneButAVisibleDifferenceGoesThroughTheMaterial) {
    struct Case {
        float opacity;  // reached after one frame of a linear fade-out
        bool throughMaterial;
    };
    for (const Case c : {Case{0.99995f, false}, Case{0.9998f, true}}) {
        FadeCamera& fader = MakeFader();
        test.Step();
        // Picks the time so that one frame of a linear fade takes off just 1 - opacity. For 0.9998
        // that is (1/60) / 0.0002, about 83 seconds, of which a single frame is run.
        fader.FadeOut(kFrame / (1.0f - c.opacity));
        test.Step();
        EXPECT_EQ(LastBlit().throughMaterial, c.throughMaterial) << c.opacity;
        if (c.throughMaterial) {
            EXPECT_NEAR(LastBlit().material.GetFloat("_opacity"), c.opacity, 1e-6f);
            EXPECT_NEAR(fader.Opacity(), c.opacity, 1e-6f);
        } else {
            EXPECT_EQ(fader.Opacity(), 1.0f) << "the stored opacity becomes exactly 1";
        }
        test.scene().DestroyImmediate(fader.GetObject());
    }
}

// At full opacity the plain fader only copies the picture; this variant has to go through its
// material even then, with the mask value at 1 and the camera's picture as main texture.
TEST_F(FadeCameraTest, TheMaskedVariantAlwaysDrawsThroughItsMaterial) {
    FadeCamera& fader = MakeFader(false, true);
    auto mask = std::make_shared<platform::Texture2D>(4, 4);
    fader.maskTexture = mask;
    test.Step();
    const platform::BlitRecord& blit = LastBlit();
    ASSERT_TRUE(blit.throughMaterial);
    EXPECT_EQ(blit.material.GetFloat("_MaskValue"), 1.0f);
    EXPECT_EQ(blit.material.GetColor("_MaskColor"), glm::vec4(0.2f, 0.0f, 0.4f, 1.0f));
    EXPECT_EQ(blit.material.GetTexture("_MaskTex"), mask);
    EXPECT_EQ(blit.material.GetTexture("_MainTex").get(), blit.source);
}

TEST_F(FadeCameraTest, EveryOperationFadesForItsTimeAndActsAtTheRightMoment) {
    duration = ConstFloat(0.5f);
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the lambdas in the table need no captures to reach
        // its signals and Callback.
        std::function<void(FadeCamera&, FadeCameraTest&)> call;
        std::vector<Moment> expected;
    };
    using F = FadeCamera;
    using T = FadeCameraTest;
    // Calls without a time use the half second set above. Fades there and back spend the full time
    // on each half: with 3 seconds the screen is covered at 3 and visible again at 6. Moments with
    // equal times are listed in the order they must occur, the event ahead of "covered" and the
    // signal ahead of the callback.
    const std::vector<Case> cases = {
        {"FadeOut()", [](F& f, T&) { f.FadeOut(); }, {{"covered", 0, 0.5f}}},
        {"FadeOut(time)", [](F& f, T&) { f.FadeOut(0.25f); }, {{"covered", 0, 0.25f}}},
        {"FadeOut(signal)",
         [](F& f, T& t) { f.FadeOut(t.between); },
         {{"signal", 0, 0.5f}, {"covered", 0, 0.5f}}},
        {"FadeOut(callback)",
         [](F& f, T& t) { f.FadeOut(t.Callback()); },
         {{"callback", 0, 0.5f}, {"covered", 0, 0.5f}}},
        {"FadeOut(time, empty callback)",
         [](F& f, T&) { f.FadeOut(1.0f, {}); },
         {{"covered", 0, 1.0f}}},
        // A fade to the value already held takes its time, then completes.
        {"FadeIn(signal)", [](F& f, T& t) { f.FadeIn(t.after); }, {{"after", 1, 0.5f}}},
        {"FadeIn(time, callback)",
         [](F& f, T& t) { f.FadeIn(0.75f, t.Callback()); },
         {{"callback", 1, 0.75f}}},
        {"FadeIn(time, signal, callback)",
         [](F& f, T& t) { f.FadeIn(1.0f, t.between, t.Callback()); },
         {{"signal", 1, 1.0f}, {"callback", 1, 1.0f}}},
        {"FadeComplete()",
         [](F& f, T&) { f.FadeComplete(); },
         {{"covered", 0, 0.5f}, {"shown", 1, 1.0f}}},
        {"FadeComplete(3)",
         [](F& f, T&) { f.FadeComplete(3.0f); },
         {{"covered", 0, 3.0f}, {"shown", 1, 6.0f}}},
        {"FadeCompleteWithEventBetween(signal)",
         [](F& f, T& t) { f.FadeCompleteWithEventBetween(t.between); },
         {{"signal", 0, 0.5f}, {"covered", 0, 0.5f}, {"shown", 1, 1.0f}}},
        {"FadeCompleteWithEventBetween(callback)",
         [](F& f, T& t) { f.FadeCompleteWithEventBetween(t.Callback()); },
         {{"callback", 0, 0.5f}, {"covered", 0, 0.5f}, {"shown", 1, 1.0f}}},
        {"FadeCompleteWithEventBetween(time, signal)",
         [](F& f, T& t) { f.FadeCompleteWithEventBetween(2.0f, t.between); },
         {{"signal", 0, 2.0f}, {"covered", 0, 2.0f}, {"shown", 1, 4.0f}}},
        {"FadeCompleteWithEventBetween(time, callback)",
         [](F& f, T& t) { f.FadeCompleteWithEventBetween(1.0f, t.Callback()); },
         {{"callback", 0, 1.0f}, {"covered", 0, 1.0f}, {"shown", 1, 2.0f}}},
        {"FadeCompleteWithEventAfter(signal)",
         [](F& f, T& t) { f.FadeCompleteWithEventAfter(t.after); },
         {{"covered", 0, 0.5f}, {"after", 1, 1.0f}}},
        {"FadeCompleteWithEventAfter(callback)",
         [](F& f, T& t) { f.FadeCompleteWithEventAfter(t.Callback()); },
         {{"covered", 0, 0.5f}, {"callback", 1, 1.0f}}},
        {"FadeCompleteWithEventAfter(time, signal)",
         [](F& f, T& t) { f.FadeCompleteWithEventAfter(1.5f, t.after); },
         {{"covered", 0, 1.5f}, {"after", 1, 3.0f}}},
        {"FadeCompleteWithEventAfter(time, callback)",
         [](F& f, T& t) { f.FadeCompleteWithEventAfter(0.25f, t.Callback()); },
         {{"covered", 0, 0.25f}, {"callback", 1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where an event marks the return to full view, it is the witness: the pass may snap
        // the opacity to 1 a frame before the fade completes, so "shown" could come first.
        const bool noteShown = std::any_of(c.expected.begin(), c.expected.end(),
                                           [](const Moment& m) { return m.what == "shown"; });
        // Seven seconds outlast the longest case, which ends at 6, so a late or repeated event
        // would still be caught in the trace.
        Run([&](FadeCamera& fader) { c.call(fader, *this); }, 7.0f, noteShown);
        ExpectTrace(trace, c.expected);
        test.scene().DestroyImmediate(current->GetObject());
    }
}

TEST_F(FadeCameraTest, TheCoveredMomentReachesEveryListenerBeforeTheScreenUncovers) {
    duration = ConstFloat(0.5f);
    std::vector<float> seen;
    between.AddListener([&] { seen.push_back(current->Opacity()); });
    // Two frames beyond the half second: enough to reach the covered moment and take a first step
    // back, and far too short to finish.
    Run([&](FadeCamera& fader) { fader.FadeCompleteWithEventBetween(between); }, 0.5f + 2 * kFrame);
    // Exactly one entry, so the signal was raised once, and this listener, added after the
    // fixture's own, still found the screen fully covered.
    EXPECT_EQ(seen, std::vector<float>{0.0f});
    EXPECT_GT(current->Opacity(), 0.0f) << "the uncovering started right after";
}

TEST_F(FadeCameraTest, AFadeStartedWhilePausedWaitsForTheGameToResume) {
    FadeCamera& fader = MakeFader();
    test.Step();
    test.world.SetTimeScale(0.0f);
    fader.FadeOut(0.5f, Callback());
    // Two seconds' worth of frames, four times the length of the fade, yet with the time scale at
    // 0 neither the opacity nor the callback may move.
    test.Step(120);
    EXPECT_EQ(fader.Opacity(), 1.0f);
    EXPECT_TRUE(trace.empty());
    test.world.SetTimeScale(1.0f);
    // The fade needs its full half second after the pause: 30 frames and one for rounding.
    test.Step(31);
    EXPECT_EQ(fader.Opacity(), 0.0f);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(FadeCameraTest, LevelEndCoverThenNextLevelReveal) {
    FadeCamera& fader = MakeFader();
    test.Step();
    int covered = 0;
    fader.FadeOut(0.5f, [&] { ++covered; });
    test.Step(31);
    EXPECT_EQ(fader.Opacity(), 0.0f);
    EXPECT_EQ(covered, 1);
    fader.FadeIn(2.0f);
    // One of the two seconds has passed, so the picture is half visible.
    test.Step(60);
    EXPECT_NEAR(fader.Opacity(), 0.5f, 0.02f);
    test.Step(61);
    EXPECT_EQ(fader.Opacity(), 1.0f);
    // The later fade in must not run the callback of the finished fade out again.
    EXPECT_EQ(covered, 1);
}

TEST_F(FadeCameraTest, OverlappingFadesBothRunAndBothComplete) {
    FadeCamera& fader = MakeFader();
    test.Step();
    int completions = 0;
    fader.FadeOut(0.5f, [&] { ++completions; });
    fader.FadeOut(1.0f, [&] { ++completions; });
    test.Step(32);
    EXPECT_EQ(completions, 1);
    // After 32 of its 60 frames the longer fade is at about 0.47. It overwrites the 0 that the
    // shorter one reached, so the screen is not covered when the first callback comes.
    EXPECT_GT(fader.Opacity(), 0.0f) << "the longer fade still writes";
    test.Step(30);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(fader.Opacity(), 0.0f);
}

}  // namespace
