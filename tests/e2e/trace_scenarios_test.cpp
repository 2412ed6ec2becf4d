// The composed game across levels as the player sees it, read from its per-frame trace: a table
// of scenarios (first level, next level, retry, restarts, relaunch) and the rules every one of
// them keeps; then the shipped tutorial's flip-book and pointing hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/auto_player.h"
#include "app/game_composition.h"
#include "e2e_support.h"
#include "gameplay/ui_screen_from_world_target.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/input.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "ui/tutorial_type.h"

namespace {

using app::Autoplay;
using e2e::TempDir;

// Window pixels (from the top-left) of the HUD's controls on the default 540 x 960 screen.
constexpr glm::vec2 kPauseButton{480.0f, 60.0f};
// These three controls belong to the pause menu, so a press on one must come after a press on the
// pause button.
constexpr glm::vec2 kRestartButton{270.0f, 630.0f};
constexpr glm::vec2 kSoundToggle{180.0f, 420.0f};
constexpr glm::vec2 kVibrationToggle{360.0f, 420.0f};

app::ScheduledPress Press(glm::vec2 at, long frame) {
    return {static_cast<int>(at.x), static_cast<int>(at.y), frame};
}

struct Camera {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fov = 60.0f;
    float aspect = 1.0f;
    glm::vec2 lensShift{0.0f};

    // How far `point` lies outside the view's frustum, in units across the view at its depth
    // (0 or less: inside); a point behind the camera is infinitely far out.
    float OutsideBy(const glm::vec3& point) const {
        const glm::vec3 d = point - position;
        const float depth = glm::dot(d, forward);
        if (depth <= 0.0f) return INFINITY;
        const glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) - forward * forward.y);
        const glm::vec3 right = glm::cross(up, forward);
        const float halfHeight = depth * std::tan(glm::radians(fov) * 0.5f);
        // A shifted lens moves the view's middle by twice the shift in half-views.
        return std::max(std::abs(glm::dot(d, up) - 2.0f * lensShift.y * halfHeight) - halfHeight,
                        std::abs(glm::dot(d, right) - 2.0f * lensShift.x * halfHeight * aspect) -
                            halfHeight * aspect);
    }
};

// One line of the trace. The checks below rely on the states "playing", "paused", "ending",
// "result" and "loading".
struct Frame {
    long frame = 0;
    int level = 0;
    int index = 0;
    std::string state;
    glm::vec3 door{0.0f};
    bool doorShown = true;
    glm::vec3 room{0.0f};
    Camera camera;
    int score = 0;
    int total = 0;
    std::vector<std::string> panels;

    bool Shows(const std::string& panel) const {
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    bool ShowsResult() const { return Shows("WinPanel") || Shows("LosePanel"); }
};

glm::vec3 Vec(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

std::vector<Frame> ReadTrace(const std::filesystem::path& file) {
    std::vector<Frame> frames;
    std::istringstream lines(e2e::ReadFile(file));
    for (std::string text; std::getline(lines, text);) {
        const auto line = nlohmann::json::parse(text);
        Frame f;
        f.frame = line.at("frame").get<long>();
        f.level = line.at("level").get<int>();
        f.index = line.at("index").get<int>();
        f.state = line.at("state").get<std::string>();
        f.door = Vec(line.at("door"));
        f.doorShown = line.at("doorShown").get<bool>();
        f.room = Vec(line.at("room"));
        const auto& camera = line.at("camera");
        f.camera = {Vec(camera.at("position")), Vec(camera.at("forward")),
                    camera.at("fov").get<float>(), camera.at("aspect").get<float>()};
        if (camera.contains("lensShift"))
            f.camera.lensShift = {camera["lensShift"].at(0).get<float>(),
                                  camera["lensShift"].at(1).get<float>()};
        f.score = line.at("score").get<int>();
        f.total = line.at("total").get<int>();
        f.panels = line.at("panels").get<std::vector<std::string>>();
        frames.push_back(std::move(f));
    }
    return frames;
}

// One attempt at a level: the frames from its gameplay start to the next one (or the end).
struct Attempt {
    // Points into the trace the attempt was cut from, so that vector must outlive the attempt and
    // must not grow. The list is never empty when it comes from `Attempts`, which adds the opening
    // frame at once; `Start` depends on that.
    std::vector<const Frame*> frames;
    const Frame& Start() const { return *frames.front(); }
};

std::vector<Attempt> Attempts(const std::vector<Frame>& trace) {
    std::vector<Attempt> attempts;
    std::string last;
    for (const Frame& f : trace) {
        // Play resumed from a pause continues the same attempt. The states loading, playing,
        // paused, playing, ending, result, loading, playing thus make two attempts, and the frames
        // before the first "playing" belong to none.
        if (f.state == "playing" && last != "playing" && last != "paused") attempts.emplace_back();
        if (!attempts.empty()) attempts.back().frames.push_back(&f);
        last = f.state;
    }
    return attempts;
}

// The end of a track as the player sees it: the camera moves to the end view through poses a
// small step apart (no cut), and the door glides on into the club in view before it hides.
void ExpectASmoothEnding(const Attempt& attempt) {
    // Kept up to date in every state, so the first "ending" frame is measured against the last
    // frame before it and a cut at the hand-over is caught too.
    const Frame* before = nullptr;
    int cameraSteps = 0, glideFrames = 0;
    float glide = 0.0f;
    bool reachedResult = false;
    for (const Frame* f : attempt.frames) {
        if (f->state == "ending" && before) {
            const float step = glm::distance(f->camera.position, before->camera.position);
            // Rounding can push the dot product of two unit vectors slightly above 1, where `acos`
            // gives NaN; the clamp prevents that.
            const float turn = glm::degrees(std::acos(std::clamp(
                glm::dot(glm::normalize(f->camera.forward), glm::normalize(before->camera.forward)),
                -1.0f, 1.0f)));
            EXPECT_LT(step, 0.25f) << "frame " << f->frame << ": the camera jumps";
            EXPECT_LT(turn, 0.5f) << "frame " << f->frame << ": the camera turns at once";
            // Only real movement counts. Without the threshold, a camera standing still would pass
            // as one that eases in.
            cameraSteps += step > 1e-4f ? 1 : 0;
            if (f->doorShown) {
                ++glideFrames;
                glide += f->door.z - before->door.z;
                EXPECT_GE(f->door.z, before->door.z) << "frame " << f->frame;
                // The point tested is one unit above the door's position, not the position itself.
                EXPECT_LE(f->camera.OutsideBy(f->door + glm::vec3(0, 1, 0)), 0.0f)
                    << "frame " << f->frame << ": the gliding door is out of view";
            }
        }
        if (f->state == "result") {
            reachedResult = true;
            EXPECT_FALSE(f->doorShown) << "frame " << f->frame << ": the door never went in";
        }
        before = f;
    }
    // The totals below make sense only for a finished ending. The limits on each frame have
    // already been applied to an ending that was cut short.
    if (!reachedResult) return;  // left before the result (a restart at the end)
    EXPECT_GT(cameraSteps, 20) << "the end view comes in over several frames";
    EXPECT_GE(glideFrames, 30) << "the door stays in view until it has entered";
    // The distance is summed over the "ending" frames in which the door is shown, so a door that
    // hides early or stands still falls short.
    EXPECT_GT(glide, 3.0f) << "the door glides into the club";
}

// The rules every scenario keeps, checked on its trace. `roomOffset` is where the first
// level's room stands from the door when its gameplay starts.
void ExpectWhatThePlayerSees(const std::vector<Frame>& trace, glm::vec3 roomOffset) {
    const auto attempts = Attempts(trace);
    ASSERT_FALSE(attempts.empty());
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE("attempt starting at frame " + std::to_string(attempt.Start().frame));
        const glm::vec3 offset = attempt.Start().room - attempt.Start().door;
        // Compares the whole offset and not just its length, so a room at the right distance but
        // on the wrong side also fails.
        EXPECT_NEAR(glm::distance(offset, roomOffset), 0.0f, 0.05f)
            << "room " << offset.z << " from the door, the first level's " << roomOffset.z;
        ExpectASmoothEnding(attempt);
        bool ended = false;
        for (const Frame* f : attempt.frames) {
            // No result until this run has reached the end of its track.
            ended = ended || f->state == "ending";
            if (!ended) {
                EXPECT_FALSE(f->ShowsResult()) << "frame " << f->frame;
            }
            // One tutorial text at a time, and none over a result.
            EXPECT_FALSE(f->Shows("TutorialTextBox") && f->Shows("TutorialStopText"))
                << "frame " << f->frame;
            if (f->ShowsResult()) {
                EXPECT_FALSE(f->Shows("TutorialOverlay") || f->Shows("TutorialStopText"))
                    << "frame " << f->frame;
            }
            if (f->state == "playing") {
                // The vector runs from the camera to the door. With the door at (0, 0, 10) and the
                // camera at (0, 5, 3) it is (0, -5, 7): 7 behind and 5 above, both within 2 to 14.
                const glm::vec3 behind = f->door - f->camera.position;
                EXPECT_TRUE(behind.z > 2.0f && behind.z < 14.0f && -behind.y > 2.0f &&
                            -behind.y < 14.0f && std::abs(behind.x) < 4.0f)
                    << "frame " << f->frame << ": camera " << behind.z << " behind, " << -behind.y
                    << " above the door";
                EXPECT_LE(f->camera.OutsideBy(f->door + glm::vec3(0, 1, 0)), 0.0f)
                    << "frame " << f->frame << ": the door is out of view";
                // The room has to travel with the door: the gap in z stays within 0.2 of its
                // starting value during the whole run, not just at the start.
                EXPECT_NEAR(f->room.z - f->door.z, roomOffset.z, 0.2f) << "frame " << f->frame;
            }
            if (f->state == "result") {
                // The club's floor spreads about three units around the room's pivot.
                EXPECT_LT(f->camera.OutsideBy(f->room), 3.0f) << "frame " << f->frame;
                EXPECT_LT(glm::distance(f->camera.position, f->room), 25.0f);
            }
        }
    }
}

// `during` and `check` may both be null. `levels` counts results, so a scenario with a restart can
// hold more attempts than levels.
struct Scenario {
    const char* name;
    Autoplay player;
    long levels;
    std::vector<app::ScheduledPress> presses;
    // Called after every frame with the frame's number.
    std::function<void(platform::World&, app::Game&, long)> during;
    // What the trace must show besides the common rules.
    std::function<void(const std::vector<Frame>&)> check;
};

// The directory and the preferences name decide what kind of launch this is: a new directory gives
// a first launch, while the same pair again gives a relaunch that finds what the last run saved.
std::vector<Frame> Play(const Scenario& scenario, const TempDir& dir, const std::string& prefs,
                        const std::string& traceName) {
    app::Options options = e2e::Headless(scenario.player, dir.File(prefs), scenario.levels);
    options.presses = scenario.presses;
    options.traceFile = dir.File(traceName);
    app::HeadlessRunner runner(options);
    long frame = 0;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        ++frame;
        if (scenario.during) scenario.during(world, game, frame);
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    return ReadTrace(options.traceFile);
}

// Acts once, a number of frames after the first end of a track.
std::function<void(platform::World&, app::Game&, long)> AfterTheEnd(
    long delay, std::function<void(platform::World&, app::Game&)> act) {
    // The state sits behind shared pointers because the returned function and the signal's
    // listener both hold copies of them, and they must see the same values.
    auto endedAt = std::make_shared<long>(-1);
    auto attached = std::make_shared<bool>(false);
    auto frameNow = std::make_shared<long>(0);
    return [=](platform::World& world, app::Game& game, long frame) {
        *frameNow = frame;
        // The signal exists only once the game runs, so the listener is attached on the first call
        // and only then.
        if (!*attached) {
            *attached = true;
            game.Assets().endAnimation->AddListener([=] {
                // The signal is raised while a frame runs, before this callback has stored that
                // frame's number, hence the + 1. An end raised in frame 500 finds 499 stored and
                // records 500; a delay of 20 then acts after frame 520 and lifts the finger after
                // 521. Later ends are ignored.
                if (*endedAt < 0) *endedAt = *frameNow + 1;
            });
        }
        if (*endedAt >= 0 && frame == *endedAt + delay) act(world, game);
        if (*endedAt >= 0 && frame == *endedAt + delay + 1) {
            // Lift a finger the act put down.
            if (world.GetInput().GetMouseButton(0))
                app::InjectTapTopLeft(world, kPauseButton, true);
        }
    };
}

glm::vec3 FirstLevelRoomOffset() {
    const TempDir dir;
    const auto trace = Play({"reference", Autoplay::Greedy, 1, {}, nullptr, nullptr}, dir,
                            "prefs.json", "trace.jsonl");
    const auto attempts = Attempts(trace);
    // Without any attempt there is no offset to measure. The infinite value makes the caller's
    // length check or distance checks fail instead of passing on zeros.
    if (attempts.empty()) return glm::vec3(INFINITY);
    return attempts[0].Start().room - attempts[0].Start().door;
}

TEST(TracedScenarios, EveryRoadKeepsTheDoorInViewTheRoomInPlaceAndTheResultForTheEnd) {
    const glm::vec3 roomOffset = FirstLevelRoomOffset();
    // Stops the test when the reference run gave no usable offset, since every scenario below is
    // measured against it.
    ASSERT_LT(glm::length(roomOffset), 20.0f);

    auto countAttempts = [](std::size_t expected) {
        // The count is captured by value because the returned check outlives the call that made
        // it.
        return [expected](const std::vector<Frame>& trace) {
            EXPECT_EQ(Attempts(trace).size(), expected);
        };
    };
    const std::vector<Scenario> scenarios = {
        {"first level", Autoplay::Greedy, 1, {}, nullptr, countAttempts(1)},
        {"next level after a win",
         Autoplay::Greedy,
         2,
         {},
         nullptr,
         [](const std::vector<Frame>& trace) {
             const auto attempts = Attempts(trace);
             ASSERT_EQ(attempts.size(), 2u);
             // The level number goes up by one after the win, and the index has to change along
             // with it.
             EXPECT_EQ(attempts[1].Start().level, 2);
             EXPECT_NE(attempts[1].Start().index, attempts[0].Start().index);
         }},
        {"reload after a loss",
         Autoplay::Idle,
         2,
         {},
         nullptr,
         [](const std::vector<Frame>& trace) {
             const auto attempts = Attempts(trace);
             ASSERT_EQ(attempts.size(), 2u);
             EXPECT_EQ(attempts[1].Start().index, attempts[0].Start().index);
             // The lost attempt's score must not carry over into the replay.
             EXPECT_EQ(attempts[1].Start().score, 0);
         }},
        {"restart from the pause menu mid-run",
         Autoplay::Greedy,
         1,
         {Press(kPauseButton, 400), Press(kRestartButton, 430)},
         nullptr,
         [](const std::vector<Frame>& trace) {
             const auto attempts = Attempts(trace);
             // One result is asked for, yet there are two attempts: the one given up from the menu
             // and the one played to its end.
             ASSERT_EQ(attempts.size(), 2u);
             bool paused = false;
             for (const Frame* f : attempts[0].frames) paused = paused || f->state == "paused";
             EXPECT_TRUE(paused);
             // The last frame of the first attempt comes just before the new start, so a result
             // flashing up as the level is left would show here.
             EXPECT_FALSE(attempts[0].frames.back()->ShowsResult());
             EXPECT_EQ(attempts[1].Start().score, 0);
         }},
        {"a tap on the pause button's place between the end of the track and the result",
         Autoplay::Greedy,
         1,
         {},
         AfterTheEnd(20, [](platform::World& world,
                            app::Game&) { app::InjectTapTopLeft(world, kPauseButton, false); }),
         [](const std::vector<Frame>& trace) {
             // The pause button went with the end of the run: nothing opens, and the won
             // level's own result shows.
             for (const Frame& f : trace) EXPECT_NE(f.state, "paused") << f.frame;
             // The run may stop with the panel still up or with the next level already loading, so
             // the last frame allows both and the search below looks for the panel in the whole
             // trace.
             EXPECT_TRUE(trace.back().Shows("WinPanel") || trace.back().state == "loading");
             bool won = false;
             for (const Frame& f : trace) won = won || f.Shows("WinPanel");
             EXPECT_TRUE(won);
         }},
        {"a reload asked for between the end of the track and the result",
         Autoplay::Greedy,
         2,
         {},
         AfterTheEnd(20, [](platform::World&,
                            app::Game& game) { game.Assets().requestReloadLevel->Raise(); }),
         [](const std::vector<Frame>& trace) {
             // The waiting result of the first run never shows over the second.
             const auto attempts = Attempts(trace);
             ASSERT_GE(attempts.size(), 2u);
             // The greedy player would move on after a win. The unchanged index shows that the
             // reload request took the place of that step.
             EXPECT_EQ(attempts[1].Start().index, attempts[0].Start().index);
             for (const Frame* f : attempts[0].frames) EXPECT_FALSE(f->ShowsResult()) << f->frame;
             // The restarted run ends on its own result.
             bool shown = false;
             for (const Frame* f : attempts[1].frames) shown = shown || f->ShowsResult();
             EXPECT_TRUE(shown);
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // A directory per scenario makes each one a first launch, so no level index or setting
        // leaks from the scenario before it.
        const TempDir dir;
        const auto trace = Play(scenario, dir, "prefs.json", "trace.jsonl");
        // The checks read `front` and `back` of the trace, which needs at least one frame.
        ASSERT_FALSE(trace.empty());
        ExpectWhatThePlayerSees(trace, roomOffset);
        if (scenario.check) scenario.check(trace);
    }
}

// The track looks as wide on every portrait screen as on 9:16 (the view narrows upward as the
// screen widens); a landscape screen keeps 9:16's vertical view, since the constant width would
// zoom in until the door's base left the picture. The door stays in view on all of them.
TEST(TracedScenarios, TheFieldOfViewFitsEveryScreenShapeAndKeepsTheDoorInView) {
    struct Screen {
        int width, height;
        float fov;  // expected vertical field of view, degrees
    };
    const Screen screens[] = {{540, 960, 60.0f},   {540, 1170, 70.26f},  {540, 1260, 74.31f},
                              {768, 1024, 46.83f}, {1000, 1000, 35.98f}, {960, 540, 60.0f}};
    for (const Screen screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const TempDir dir;
        app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("prefs.json"), 1);
        options.width = screen.width;
        options.height = screen.height;
        options.traceFile = dir.File("trace.jsonl");
        app::HeadlessRunner runner(options);
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(out, err), 0) << err.str();
        int playing = 0, wrongView = 0, doorOut = 0;
        for (const Frame& f : ReadTrace(options.traceFile)) {
            if (f.state != "playing") continue;
            ++playing;
            if (std::abs(f.camera.fov - screen.fov) > 0.01f && wrongView++ == 0)
                ADD_FAILURE() << "frame " << f.frame << ": fov " << f.camera.fov;
            if (f.camera.OutsideBy(f.door) > 0.0f && doorOut++ == 0)
                ADD_FAILURE() << "frame " << f.frame << ": the door's base is out of view";
        }
        EXPECT_GT(playing, 100);
        EXPECT_EQ(wrongView + doorOut, 0)
            << wrongView << " frames of another view, " << doorOut << " with the door out of view";
    }
}

// A stop's text fades out over a quarter of a second after the stop; a level that goes away in
// that time (a restart from the pause menu asked for just before) must not leave it over the
// next level.
TEST(TracedScenarios, ARestartJustAfterAStopLeavesNoStopTextOnTheReloadedLevel) {
    const auto run = [](std::vector<app::ScheduledPress> presses) {
        const TempDir dir;
        app::Options options = e2e::Headless(Autoplay::Idle, dir.File("prefs.json"), 2, 0);
        options.frames = 330;
        options.presses = std::move(presses);
        options.traceFile = dir.File("trace.jsonl");
        app::HeadlessRunner runner(options);
        std::ostringstream out, err;
        EXPECT_EQ(runner.Run(out, err), 0) << err.str();
        return ReadTrace(options.traceFile);
    };
    // The first stop's end when nothing interrupts it: its text is last seen a fade later.
    long lastShown = 0;
    for (const Frame& f : run({})) {
        if (f.Shows("TutorialStopText"))
            lastShown = f.frame;
        else if (lastShown > 0)
            break;
    }
    constexpr long kFadeFrames = 15;
    const long stopEnd = lastShown - kFadeFrames;
    ASSERT_GT(stopEnd, 60) << "level 0 has no tutorial stop early on";

    // A restart takes the level away after the screen has faded out (0.5 s) and 0.1 s more.
    constexpr long kRestartToUnload = 37;
    for (const long intoFade : {2L, 8L, 14L}) {
        SCOPED_TRACE("the level goes " + std::to_string(intoFade) + " frames after the stop");
        const long restart = stopEnd - kRestartToUnload + intoFade;
        const auto trace = run({Press(kPauseButton, restart - 10), Press(kRestartButton, restart)});
        const auto attempts = Attempts(trace);
        ASSERT_EQ(attempts.size(), 2u);
        // Until the reloaded level's own stop, which puts the opening overlay away.
        EXPECT_FALSE(attempts[1].Start().Shows("TutorialStopText"));
        for (const Frame* f : attempts[1].frames) {
            if (!f->Shows("TutorialOverlay")) break;
            EXPECT_FALSE(f->Shows("TutorialStopText")) << "frame " << f->frame;
        }
    }
}

TEST(TracedScenarios, SoundOffAndVibrationOffSurviveARelaunch) {
    const glm::vec3 roomOffset = FirstLevelRoomOffset();
    // All three launches share this directory and its preferences file. Only the trace names
    // differ, so each launch is checked on its own frames.
    const TempDir dir;
    // The player opens the pause menu, switches both off and closes it again.
    const Scenario switchOff{"switch both off",
                             Autoplay::Greedy,
                             1,
                             {Press(kPauseButton, 300), Press(kSoundToggle, 320),
                              Press(kVibrationToggle, 340), Press(kPauseButton, 360)},
                             nullptr,
                             nullptr};
    ExpectWhatThePlayerSees(Play(switchOff, dir, "prefs.json", "first.jsonl"), roomOffset);

    // The second relaunch shows that the first one did not write the defaults back over the saved
    // choices.
    for (int relaunch = 1; relaunch <= 2; ++relaunch) {
        SCOPED_TRACE("relaunch " + std::to_string(relaunch));
        // Overwritten on every frame, so after the run it holds the values of the last one.
        std::map<std::string, bool> seen;
        const Scenario again{"relaunch",
                             Autoplay::Greedy,
                             1,
                             {},
                             [&](platform::World&, app::Game& game, long) {
                                 for (const char* name : {"audioON", "vibrationON"})
                                     seen[name] = game.Registry().Find<SharedBool>(name)->Value();
                             },
                             nullptr};
        ExpectWhatThePlayerSees(
            Play(again, dir, "prefs.json", "relaunch" + std::to_string(relaunch) + ".jsonl"),
            roomOffset);
        EXPECT_FALSE(seen["audioON"]);
        EXPECT_FALSE(seen["vibrationON"]);
        const auto stored = nlohmann::json::parse(e2e::ReadFile(dir.File("prefs.json")));
        // `dump` writes compact JSON, so the pattern without a space matches however the file is
        // laid out and however deep the key is nested.
        EXPECT_NE(stored.dump().find("\"audioON\":0"), std::string::npos) << stored.dump();
        EXPECT_NE(stored.dump().find("\"vibrationON\":0"), std::string::npos) << stored.dump();
    }
}

TEST(ShippedTutorial, TheSwipeFlipBookCyclesAboutOnceASecond) {
    const TempDir dir;
    float cycle = -1.0f;
    app::Options options = e2e::Headless(Autoplay::Idle, dir.File("prefs.json"), 0);
    // No level result is asked for; two frames are enough to reach the registry of a running game.
    options.frames = 2;
    app::HeadlessRunner shortRun(options);
    shortRun.afterFrame = [&](platform::World&, app::Game& game) {
        auto* type = game.Registry().Find<Varnock::VUI::Shared::TutorialType>("tutorial/swipe");
        // A fatal failure here leaves only the callback. `cycle` then keeps its negative start
        // value and the range check below fails as well.
        ASSERT_NE(type, nullptr);
        type->Reset();
        // Cleared on each call, so the two frames do not add up to two cycles.
        cycle = 0.0f;
        std::shared_ptr<const platform::Sprite> sprite;
        std::string text;
        for (std::size_t i = 0; i < type->sprites.size(); ++i) {
            float seconds = 0.0f;
            type->GetSprite(sprite, seconds, text);
            // One call per sprite, starting from the reset, goes through the flip-book exactly
            // once. Four sprites of 0.25 s each would give 1.0 s.
            cycle += seconds;
        }
    };
    std::ostringstream out, err;
    ASSERT_EQ(shortRun.Run(out, err), 0) << err.str();
    EXPECT_GT(cycle, 0.7f);
    EXPECT_LT(cycle, 1.5f);
}

TEST(ShippedTutorial, TheHandPointsAheadOfTheDoorWhateverTheRandomPlayerMissed) {
    int stops = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TempDir dir;
        // The start level is forced to 0, and only the seed changes between runs, so each run
        // misses or takes different items before a stop.
        app::Options options = e2e::Headless(Autoplay::Random, dir.File("prefs.json"), 1, 0);
        options.seed = seed;
        app::HeadlessRunner runner(options);
        // Both flags belong to one run, because each runner has its own game and its own signal to
        // attach to.
        bool attached = false;
        bool stopBegan = false;
        runner.afterFrame = [&](platform::World&, app::Game& game) {
            if (!attached) {
                attached = true;
                game.Registry().Find<Signal>("tutorialStopBegan")->AddListener([&] {
                    // The listener only notes the stop. The hand is examined after the frame is
                    // complete, when it can be read together with the door's position.
                    stopBegan = true;
                });
            }
            if (!stopBegan) return;
            // Cleared before the checks, so a fatal one that returns early does not report the
            // same stop again on the next frame.
            stopBegan = false;
            ++stops;
            const platform::Transform* hud = game.View().hud.Get();
            ASSERT_NE(hud, nullptr);
            const UIScreenFromWorldTarget* hand = nullptr;
            // Only the direct children of the HUD are searched, so the hand has to sit right below
            // it.
            for (int i = 0; i < hud->ChildCount(); ++i)
                if (hud->GetChild(i).GetObject().Name() == "TutorialHand")
                    hand = hud->GetChild(i).GetObject().GetComponent<UIScreenFromWorldTarget>();
            ASSERT_NE(hand, nullptr);
            const platform::Transform* target = hand->target.Get();
            ASSERT_NE(target, nullptr);
            EXPECT_TRUE(target->GetObject().CompareTag("Character"));
            // Ahead means a greater z. A character the door has already passed would fail,
            // whichever ones the player missed.
            EXPECT_GT(target->Position().z, game.View().door->Position().z);
        };
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(out, err), 0) << err.str();
    }
    // The checks run only when a stop begins, so without this count eight runs with no stop at all
    // would pass.
    EXPECT_GT(stops, 0) << "level 0 has no tutorial stop";
}

}  // namespace
