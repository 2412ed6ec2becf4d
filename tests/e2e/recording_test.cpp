// Record and replay: a run recorded as a window plays it (real, varying steps; the mouse path)
// gives the same lines and the same trace when replayed headless; a damaged recording is refused
// with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/game_composition.h"
#include "app/run_recording.h"
#include "e2e_support.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/steering_drag.h"
#include "platform/world.h"

namespace {

// Steps as a window's clock gives them: mostly near 1/60 s, some short, a few long stalls (the
// time service clamps those).
float WindowLikeStep(long frame) {
    // The step depends on the frame number alone, so asking twice for one frame gives the same
    // answer; the keyboard test below relies on that. The unsigned product wraps around, which
    // scatters neighbouring frames. For frame 1 it ends in 761, so the step is 12 + 7.61 = 19.61
    // ms.
    const unsigned mix = static_cast<unsigned>(frame) * 2654435761u;
    if (frame % 97 == 0) return 0.25f;
    // Between 12.00 and 21.99 ms, to the hundredth of a millisecond.
    return (12.0f + static_cast<float>(mix % 1000u) / 100.0f) / 1000.0f;
}

struct RunOutput {
    // Starts at -1 so that a run that was never made can't pass for one that returned 0.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the runner to its end in one call, so its hooks (frameStep, mousePath, afterFrame) have to
// be set before.
RunOutput Play(app::HeadlessRunner& runner) {
    std::ostringstream out, err;
    RunOutput run;
    run.status = runner.Run(out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Returns the path of the recording and hands the run's output back through `recorded`, whose
// status the caller has to check. The trace goes to recorded.trace in the same directory, where
// the replay test reads it.
std::string RecordWindowLikeRun(const e2e::TempDir& dir, RunOutput& recorded) {
    app::Options options = e2e::Headless(app::Autoplay::Human, dir.File("prefs.json"), 2);
    options.seed = 5;
    options.recordFile = dir.File("run.rec");
    options.traceFile = dir.File("recorded.trace");
    app::HeadlessRunner runner(options);
    runner.frameStep = WindowLikeStep;
    runner.mousePath = true;
    recorded = Play(runner);
    return options.recordFile;
}

// Names no player, seed or level count: a replay that matches its original has to get them from
// the recording.
app::Options ReplayOf(const std::string& file) {
    app::Options options;
    options.mode = app::Mode::Headless;
    options.contentDir = e2e::ShippedContent().string();
    options.replayFile = file;
    return options;
}

TEST(Recording, AWindowRunReplayedHeadlessPrintsTheSameLines) {
    const e2e::TempDir dir;
    RunOutput recorded;
    const std::string file = RecordWindowLikeRun(dir, recorded);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_EQ(e2e::ParseLevelLines(recorded.out).size(), 2u) << recorded.out;

    app::Options replay = ReplayOf(file);
    replay.traceFile = dir.File("replayed.trace");
    app::HeadlessRunner replayer(replay);
    const RunOutput replayed = Play(replayer);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    const std::string trace = e2e::ReadFile(dir.File("recorded.trace"));
    // Two empty traces would be equal too, so the size is checked first. The comparison goes
    // through EXPECT_TRUE to keep a failure from printing both traces in full.
    EXPECT_GT(trace.size(), 10000u);
    EXPECT_TRUE(e2e::ReadFile(dir.File("replayed.trace")) == trace) << "the traces differ";

    // The same run on the fixed clock is another run: the steps are in the recording.
    app::Options fixed = e2e::Headless(app::Autoplay::Human, dir.File("fixed.json"), 2);
    // Seed, player and level count are those of the recorded run, and the preferences file is a
    // fresh one, so the saved progress of the first run plays no part.
    fixed.seed = 5;
    app::HeadlessRunner fixedRunner(fixed);
    EXPECT_NE(Play(fixedRunner).out, recorded.out);
}

// Keys steer as a finger: a run steered only by the steering drag (held right, then left, then
// right, on a window's uneven clock) keeps the door on the track, reaches both sides, and plays
// back from its recording to the same trace.
TEST(Recording, AKeyboardSteeredRunReplaysExactly) {
    const e2e::TempDir dir;
    app::Options options = e2e::Headless(app::Autoplay::None, dir.File("prefs.json"), 0);
    // The level count above is 0, so the length is set in frames.
    options.frames = 1500;
    options.recordFile = dir.File("keys.rec");
    options.traceFile = dir.File("recorded.trace");
    app::HeadlessRunner runner(options);
    runner.frameStep = WindowLikeStep;
    runner.mousePath = true;
    platform::SteeringDrag keys;
    long frame = 0;
    float leftmost = 0.0f, rightmost = 0.0f, limit = 0.0f;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        ++frame;
        limit = game.GetTuning().trackLimits;
        // Frames 1 to 149 steer right, 150 to 299 let go, 300 to 449 steer left, 450 to 599 let
        // go; 1500 frames make two and a half such rounds.
        const long phase = (frame / 150) % 4;  // right, let go, left, let go
        const float axis = phase == 0 ? 1.0f : phase == 2 ? -1.0f : 0.0f;
        // The hook runs once a frame is over, so this prepares the input of the next one and has
        // to use that frame's step, taken from the same function as the runner's clock.
        keys.Update(world.GetInput(), axis, WindowLikeStep(frame + 1));
        if (const auto* door = game.Handles().door.Get()) {
            const float x = door->GetTransform().Position().x;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
        }
    };
    const RunOutput recorded = Play(runner);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // If the hook never saw a frame, limit and rightmost are both 0 and this strict comparison
    // fails, so an empty run can't pass.
    EXPECT_GT(rightmost, limit * 0.9f) << frame;
    EXPECT_LT(leftmost, -limit * 0.9f);
    EXPECT_LE(rightmost, limit);
    EXPECT_GE(leftmost, -limit);

    // The replay gets no hook, no drag and no step function: steering and clock both have to come
    // from the file.
    app::Options replay = ReplayOf(options.recordFile);
    replay.traceFile = dir.File("replayed.trace");
    app::HeadlessRunner replayer(replay);
    const RunOutput replayed = Play(replayer);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    const std::string trace = e2e::ReadFile(dir.File("recorded.trace"));
    EXPECT_GT(trace.size(), 10000u);
    EXPECT_TRUE(e2e::ReadFile(dir.File("replayed.trace")) == trace) << "the traces differ";
}

TEST(Recording, AReplayStreamsItsFramesInsteadOfHoldingThem) {
    const e2e::TempDir dir;
    RunOutput recorded;
    const std::string file = RecordWindowLikeRun(dir, recorded);
    std::string fault;
    const auto whole = app::ReadRecording(file, fault);
    // Goes through the same file but leaves `frames` empty; the count and the header fields have
    // to agree with the full read.
    const auto counted = app::ReadRecording(file, fault, /*keepFrames=*/false);
    ASSERT_TRUE(whole && counted) << fault;
    EXPECT_TRUE(counted->frames.empty()) << "the frames are checked and counted, not kept";
    EXPECT_EQ(counted->frameCount, static_cast<long>(whole->frames.size()));
    EXPECT_EQ(counted->firstWidth, whole->frames.front().width);
    EXPECT_EQ(counted->contentHash, whole->contentHash);

    // Streamed from the file or played from memory, the replay is the same run.
    app::RunReplay streamed(*counted, file);
    app::RunReplay held(*whole);
    platform::World first(streamed.WorldOptions()), second(held.WorldOptions());
    // Frames are numbered from 1 and asked for in rising order, as a stream delivers them. The two
    // worlds are never stepped; just the values BeforeStep returns are compared, and the first
    // difference ends the test.
    for (long frame = 1; frame <= held.FrameCount(); ++frame)
        ASSERT_EQ(streamed.BeforeStep(first, frame), held.BeforeStep(second, frame)) << frame;
}

TEST(Recording, ADamagedRecordingIsRefusedWithTheFileAndTheFault) {
    const e2e::TempDir dir;
    RunOutput recorded;
    const std::string good = e2e::ReadFile(RecordWindowLikeRun(dir, recorded));
    ASSERT_GT(good.size(), 1000u);
    // Works on a fresh copy of the good text, so the damages don't add up, and changes the first
    // match only. A pattern that isn't found is reported here and leaves the text whole.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::size_t secondFrame = good.find("\nframe ", good.find("\nframe ") + 1);
    std::string flipped = good;
    // The match starts at the line break and "\nframe " is 7 characters long, so +8 is the second
    // digit of the step: in "frame 3c888889" the c would become 0. The result is still a hex
    // digit, so the line keeps its form and only its value is wrong.
    flipped[secondFrame + 8] = flipped[secondFrame + 8] == '0' ? '1' : '0';
    // The word and its space take 8 characters and the hash 16, hence 24; the replacement below
    // has the same length.
    const std::string contentLine = good.substr(good.find("content "), 24);

    // The garbage row gives its length, 16, because the text holds null bytes at which a plain
    // literal would end. Its literal is split after \x7f since the E that follows would be read as
    // one more hex digit.
    const struct {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"truncated", good.substr(0, good.size() * 3 / 5), "truncated"},
        {"cut at the end line", good.substr(0, good.rfind("end ")), "truncated"},
        {"other content", replace(contentLine, "content 0123456789abcdef"), "other content"},
        {"newer format", replace("clubdoor-recording 2", "clubdoor-recording 3"), "newer version"},
        {"older format", replace("clubdoor-recording 2", "clubdoor-recording 1"), "older version"},
        {"a changed step", flipped, "damaged"},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0garbage",
                     16),
         "binary"},
        {"not a recording", "level=1 index=0 score=1\n", "not a recording"},
        {"empty", "", "empty"},
        {"a bad event", replace(" t B ", " t X "), "touch"},
        {"more frames than the end says", replace("\nend ", "\nframe 3c888889 540 960\nend "),
         "frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string("bad_") + c.name + ".rec");
        e2e::WriteFile(file, c.text);
        app::HeadlessRunner replayer(ReplayOf(file));
        const RunOutput run = Play(replayer);
        EXPECT_EQ(run.status, app::kBadContent);
        // No level line may come out before the refusal, not even when the damage lies far down
        // the file.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
    }
    // A file that can't be found ends with the same status as a damaged one.
    app::HeadlessRunner missing(ReplayOf(dir.File("missing.rec")));
    EXPECT_EQ(Play(missing).status, app::kBadContent);
}

}  // namespace
