// Runs against hostile surroundings: outputs that cannot be opened or written, pipes with no
// reader, a full device, signals, content refused while an old recording waits, and
// preferences files that are not the game's. Every case ends with a documented status, says
// what went wrong, and leaves no torn file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <thread>

#include "app/debug_actions.h"
#include "app/game_composition.h"
#include "app/run_recording.h"
#include "e2e_support.h"
#include "platform/core/log.h"
#include "shared/signal.h"

// Most cases play a short game in this process: they set up Options, hooks and a log capture, hand
// the runner to Play, then judge the returned status, the printed text, the log and what is left
// in a temporary folder. BadPaths supplies the unusable output places, and WholeLines checks that
// a trace was not cut short. Cases that need a process of its own start the real binary, through
// RunClubdoor or posix_spawn. The spawned windows and headless runs have no hook to tell how far
// they are, so the test polls the size of their trace before it sends a signal or takes the
// display away.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using app::Autoplay;
using Level = platform::log::Level;

struct RunResult {
    // Starts at -1, so a result that was not filled in cannot pass for a successful run, which is
    // 0.
    int status = -1;
    std::string out;
    std::string err;
};

// Comes back once the run is over, so afterFrame, prepareWorld and a log capture must be in place
// before the call. Output is gathered as plain strings, which lets a case compare two runs
// character by character.
RunResult Play(app::HeadlessRunner& runner) {
    std::ostringstream out, err;
    RunResult run;
    run.status = runner.Run(out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Every line a whole JSON object and the file ending on a newline; the number of lines.
long WholeLines(const fs::path& file) {
    const std::string text = e2e::ReadFile(file);
    // An empty file passes and counts as 0 lines, so callers that expect content must check the
    // returned number as well.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << file << " ends mid-line";
    std::istringstream lines(text);
    std::string line;
    long count = 0;
    while (std::getline(lines, line)) {
        // With exceptions switched off by the last argument, bad text gives a discarded value
        // instead of a throw, so a broken line is reported and the count still goes on to the end.
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
        ++count;
    }
    return count;
}

// Places an output may be pointed at that cannot take it.
struct BadPath {
    // Shown in the trace of a failing case, and also compared as text: the case "a read-only file"
    // gets an extra check by this name, so a rename has to be made there too.
    const char* name;
    // Sets up the obstacle in the given folder and returns its path. The caller must pass a fresh
    // folder for each call, because making the same pipe or link a second time under the same name
    // fails.
    std::function<fs::path(const e2e::TempDir&)> make;
};

const std::vector<BadPath>& BadPaths() {
    // The list is built once and holds only recipes; the disk is touched when make is called. Two
    // of them create nothing: one relies on the folder "no" being absent, the other on a name
    // longer than the 255 bytes common file systems allow.
    static const std::vector<BadPath> paths = {
        {"a missing folder", [](const e2e::TempDir& d) { return d.Path() / "no" / "out"; }},
        {"a directory",
         [](const e2e::TempDir& d) {
             fs::create_directory(d.Path() / "dir");
             return d.Path() / "dir";
         }},
        {"a dangling link",
         [](const e2e::TempDir& d) {
             // An ordinary creating open would follow the link and make "gone", so this case holds
             // only while such a path is refused rather than written through.
             fs::create_symlink(d.Path() / "gone", d.Path() / "link");
             return d.Path() / "link";
         }},
        {"a name of 300 bytes",
         [](const e2e::TempDir& d) { return d.Path() / std::string(300, 'x'); }},
        {"a pipe with no reader",
         [](const e2e::TempDir& d) {
             // Opening a pipe for writing normally blocks until somebody reads from it, so an
             // output opened the plain way would hang the test here instead of failing it.
             EXPECT_EQ(::mkfifo((d.Path() / "pipe").c_str(), 0600), 0);
             return d.Path() / "pipe";
         }},
        {"a read-only file",
         [](const e2e::TempDir& d) {
             e2e::WriteFile(d.Path() / "kept", "mine");
             // Write permission goes only after the text is in, since WriteFile needs it.
             fs::permissions(d.Path() / "kept", fs::perms::owner_read);
             return d.Path() / "kept";
         }},
    };
    return paths;
}

TEST(HostileRuns, ATraceThatCannotBeOpenedLeavesNoListenerBehind) {
    // The listeners on the start of gameplay in a run without a trace.
    auto listenersAtStart = [](app::Options options) {
        app::HeadlessRunner runner(options);
        std::size_t count = 0;
        runner.afterFrame = [&](platform::World&, app::Game& game) {
            // Keeps the first count that is not zero, so later frames do not change the number
            // once listeners have been seen.
            if (count == 0) count = game.Assets().onGameplayStart->ListenerCount();
        };
        const RunResult run = Play(runner);
        return std::make_pair(run, count);
    };
    const e2e::TempDir dir;
    // This run gives both yardsticks for the loop below: the number of listeners without a trace,
    // and the exact text two levels print.
    const auto [plain, expected] =
        listenersAtStart(e2e::Headless(Autoplay::Greedy, dir.File("plain.json"), 2));
    ASSERT_EQ(plain.status, 0);
    for (const BadPath& bad : BadPaths()) {
        SCOPED_TRACE(bad.name);
        // A new folder also means a new preferences file, so progress saved by one run cannot
        // change the output that is compared with the plain run.
        const e2e::TempDir caseDir;
        app::Options options = e2e::Headless(Autoplay::Greedy, caseDir.File("p.json"), 2);
        options.traceFile = bad.make(caseDir).string();
        platform::log::Capture log;
        const auto [run, count] = listenersAtStart(options);
        EXPECT_EQ(count, expected) << "a listener of the trace that was dropped is still there";
        EXPECT_EQ(run.status, app::kOutputNotWritten);
        EXPECT_EQ(run.out, plain.out) << "the run goes on without the trace";
        EXPECT_EQ(log.Count(Level::Error, "the trace is not written"), 1);
    }
}

TEST(HostileRuns, AnOutputThatCannotBeOpenedNeverWaitsAndEndsWithStatusFour) {
    for (const BadPath& bad : BadPaths()) {
        for (const char* output : {"trace", "analytics", "record"}) {
            SCOPED_TRACE(std::string(output) + " to " + bad.name);
            const e2e::TempDir dir;
            const fs::path path = bad.make(dir);
            std::error_code error;
            // Looks at the path itself and not through a link, so a dangling link is recorded as a
            // link. The overload with an error code is needed because the 300-byte name would
            // otherwise throw.
            const auto before = fs::symlink_status(path, error).type();
            // The conditional below picks one of three strings in options as the target of the
            // assignment, so exactly one output is pointed at the bad path and the other two keep
            // their defaults.
            app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("p.json"), 1);
            (std::string(output) == "trace"       ? options.traceFile
             : std::string(output) == "analytics" ? options.analyticsFile
                                                  : options.recordFile) = path.string();
            platform::log::Capture log;
            app::HeadlessRunner runner(options);
            const RunResult run = Play(runner);
            EXPECT_EQ(run.status, app::kOutputNotWritten);
            // One level was asked for and one is printed: losing an output must not cut the play
            // short.
            EXPECT_EQ(e2e::ParseLevelLines(run.out).size(), 1u);
            EXPECT_GE(log.Count(Level::Error, path.filename().string()), 1);
            EXPECT_EQ(fs::symlink_status(path, error).type(), before) << "left as it was";
            if (std::string(bad.name) == "a read-only file") {
                // Checks the text as well as the type, because an open that truncates would leave
                // a file of the same type with nothing in it.
                EXPECT_EQ(e2e::ReadFile(path), "mine");
            }
        }
    }
}

TEST(HostileRuns, AWriteThatFailsIsReportedWithStatusFour) {
    for (const char* output : {"trace", "analytics", "record"}) {
        SCOPED_TRACE(output);
        const e2e::TempDir dir;
        // /dev/full opens without trouble and then refuses each write with "no space left", so
        // this reaches the failure after opening, which the bad paths above do not.
        app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("p.json"), 1);
        (std::string(output) == "trace"       ? options.traceFile
         : std::string(output) == "analytics" ? options.analyticsFile
                                              : options.recordFile) = "/dev/full";
        platform::log::Capture log;
        app::HeadlessRunner runner(options);
        const RunResult run = Play(runner);
        EXPECT_EQ(run.status, app::kOutputNotWritten);
        // Exactly one message is expected for the whole run, however many writes were tried.
        EXPECT_EQ(log.Count(Level::Error, "/dev/full: No space left on device"), 1);
        EXPECT_EQ(e2e::ParseLevelLines(run.out).size(), 1u);
    }
}

TEST(HostileRuns, AScreenshotThatCannotBeWrittenSaysSoWithStatusFour) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const e2e::TempDir dir;
    const auto screenshot = [&](const std::string& file) {
        return e2e::RunClubdoor({"--screenshot", file, "--frames", "2", "--content",
                                 e2e::ShippedContent().string(), "--prefs", dir.File("p.json")});
    };
    // A good screenshot comes first to learn whether this machine can render at all; without it, a
    // failure in the loop below could not be put down to the output file.
    const auto good = screenshot(dir.File("good.png"));
    if (good.exitCode == app::kCannotRender) GTEST_SKIP() << "no OpenGL 3.3 here: " << good.err;
    ASSERT_EQ(good.exitCode, 0) << good.err;
    ASSERT_EQ(::mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
    for (const std::string& file : {std::string("/dev/full"), dir.File("pipe.png")}) {
        SCOPED_TRACE(file);
        const auto run = screenshot(file);
        EXPECT_EQ(run.exitCode, app::kOutputNotWritten) << run.err;
        EXPECT_NE(run.err.find("cannot write " + file), std::string::npos) << run.err;
        // The "screenshot=" line announces a finished picture, so it must not appear when nothing
        // could be written.
        EXPECT_EQ(run.out.find("screenshot="), std::string::npos) << run.out;
    }
    // Writing to a temporary name and renaming it over the target would have replaced the pipe
    // with a regular file.
    EXPECT_TRUE(fs::is_fifo(dir.File("pipe.png")));
}

TEST(HostileRuns, WindowAndScreenshotRunsPassTheLeakCheck) {
    if (!e2e::kSanitizedBuild) GTEST_SKIP() << "the leak checker runs in the asan build";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    const e2e::TempDir dir;
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--screenshot", dir.File("shot.png")},
          std::vector<std::string>{"--autoplay"}}) {
        // The listed modes are const, so the common arguments go onto a copy. The first child gets
        // --screenshot with its file, then --frames 20 and --prefs; the second gets --autoplay and
        // plays in a window.
        std::vector<std::string> arguments = mode;
        for (const std::string& more : {std::string("--frames"), std::string("20"),
                                        std::string("--prefs"), dir.File("p.json")})
            arguments.push_back(more);
        const auto run = e2e::RunClubdoor(arguments);
        if (run.exitCode == app::kCannotRender) GTEST_SKIP() << "no OpenGL 3.3 here";
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Looks for the leak checker's name as well as the exit code, so that a report on the
        // error stream fails the test by itself.
        EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
    }
}

TEST(HostileRuns, PreferencesThatCouldNotBeSavedEndWithStatusFour) {
    const e2e::TempDir dir;
    // The preferences sit one folder down, so that this folder can be swapped for a file without
    // disturbing the temporary folder around it.
    const fs::path folder = dir.Path() / "config";
    fs::create_directory(folder);
    app::Options options = e2e::Headless(Autoplay::Greedy, (folder / "p.json").string(), 1);
    app::HeadlessRunner runner(options);
    runner.prepareWorld = [&](platform::World&) {
        // Once the store has read the (absent) file, the folder turns into a file: no save can
        // make it again.
        fs::remove_all(folder);
        e2e::WriteFile(folder, "in the way");
        return true;
    };
    platform::log::Capture log;
    const RunResult run = Play(runner);
    EXPECT_EQ(run.status, app::kOutputNotWritten);
    EXPECT_EQ(log.Count(Level::Error, "the last changes are lost"), 1);
}

TEST(HostileRuns, ARunRefusedForItsContentLeavesAnEarlierRecordingAsItWas) {
    const e2e::TempDir dir;
    const fs::path content = e2e::CopyShippedContent(dir);
    // A lone brace is not valid JSON, which is enough to have the content refused.
    e2e::WriteFile(content / "tuning.json", "{");
    const std::string earlier = "an earlier recording, worth keeping\n";
    e2e::WriteFile(dir.File("run.rec"), earlier);
    app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("p.json"), 1);
    options.contentDir = content.string();
    options.recordFile = dir.File("run.rec");
    options.traceFile = dir.File("run.trace");
    app::HeadlessRunner runner(options);
    // The three checks that follow fix an order of work: content has to be accepted before outputs
    // are opened. Opened earlier, the old recording would already be emptied and a trace file
    // would exist.
    EXPECT_EQ(Play(runner).status, app::kBadContent);
    EXPECT_EQ(e2e::ReadFile(dir.File("run.rec")), earlier);
    EXPECT_FALSE(fs::exists(dir.File("run.trace")));
    EXPECT_FALSE(fs::exists(dir.File("p.json")));
}

TEST(HostileRuns, ASignalEndsTheRunAsALimitWouldWithItsOwnStatus) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const e2e::TempDir dir;
        app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("p.json"), 3);
        options.traceFile = dir.File("run.trace");
        options.recordFile = dir.File("run.rec");
        app::HeadlessRunner runner(options);
        long frame = 0;
        runner.afterFrame = [&](platform::World&, app::Game&) {
            // raise returns only after the handler has run, so the signal is known before this
            // hook ends. That is what makes the exact frame counts below possible; a signal sent
            // from another process could land on a later frame.
            if (++frame == 1700) ::raise(signal);  // past the first level's end
        };
        const RunResult run = Play(runner);
        // The shell's convention for a run ended by a signal: SIGHUP is 1 and gives 129, SIGINT is
        // 2 and gives 130, SIGTERM is 15 and gives 143.
        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_EQ(frame, 1700) << "the run stops after the frame the signal came in";
        EXPECT_NE(run.out.find("frames=1700"), std::string::npos) << run.out;
        // The trace holds one line per frame, so a lost tail would show as a smaller number.
        EXPECT_EQ(WholeLines(dir.File("run.trace")), 1700);
        EXPECT_NE(e2e::ReadFile(dir.File("p.json")).find("LevelIndex"), std::string::npos);

        // The recording is whole: it replays to the same lines.
        app::Options replay;
        // No player, level count or preferences file is given here, so output equal to the first
        // run's has to come from the recording.
        replay.mode = app::Mode::Headless;
        replay.contentDir = e2e::ShippedContent().string();
        replay.replayFile = dir.File("run.rec");
        app::HeadlessRunner replayer(replay);
        const RunResult replayed = Play(replayer);
        // The replay ends with 0 and not with the signal's status: it repeats the frames, not the
        // interruption.
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, run.out);
    }
    // The handlers are the process's own again.
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(HostileRuns, TheProgramStoppedByASignalFinishesItsFiles) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const struct {
        const char* mode;
        int signal;
        std::size_t traceBytes;  // how far it plays before the signal
    } cases[] = {{"--headless", SIGTERM, 200000}, {"", SIGHUP, 20000}, {"", SIGINT, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(*c.mode ? c.mode : "window") + " " + std::to_string(c.signal));
        const e2e::TempDir dir;
        const std::string trace = dir.File("run.trace");
        const std::string prefs = dir.File("p.json");
        // A hundred million frames keep the program from reaching its own limit before the signal
        // arrives.
        std::vector<std::string> arguments = {CLUBDOOR_BINARY, "--autoplay",
                                              "--frames",      "100000000",
                                              "--content",     e2e::ShippedContent().string(),
                                              "--prefs",       prefs,
                                              "--trace",       trace};
        // Goes in after the program's path, which must stay first. It also has to happen before
        // argv is built, because argv points into these strings.
        if (*c.mode) arguments.insert(arguments.begin() + 1, c.mode);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Until it has played a while: the trace has grown.
        auto traceBytes = [&] {
            // Until the child has created its trace, asking for the size fails; that counts as 0
            // bytes, so the loop below simply waits on.
            std::error_code error;
            const auto bytes = fs::file_size(trace, error);
            return error ? 0 : bytes;
        };
        // Waits at most 800 times 25 ms, 20 seconds. The signal is sent even if the trace has not
        // grown that far, and the checks after it decide.
        for (int i = 0; i < 800 && traceBytes() < c.traceBytes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ::kill(child, c.signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending the run";
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
        EXPECT_GT(WholeLines(trace), 10);
        EXPECT_TRUE(fs::exists(prefs));
    }
}

// The program on the PATH named `name`, or empty.
std::string OnPath(const char* name) {
    // An unset PATH is read as no folders. The full path is returned because posix_spawn, unlike
    // posix_spawnp, does not search for the program.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An X server of its own on a free display; "" when none starts.
struct OwnXServer {
    // 0 while there is no server to stop. Stop sets it back to 0, so the destructor does nothing
    // after a test has already stopped the server.
    pid_t pid = 0;
    std::string display;

    OwnXServer() {
        const std::string xvfb = OnPath("Xvfb");
        int pipeEnds[2];
        if (xvfb.empty() || ::pipe(pipeEnds) != 0) return;
        // With -displayfd the server picks a free display itself and writes its number to
        // descriptor 3, where the pipe's write end is put below. Tests running side by side
        // therefore do not fight over one number.
        std::vector<std::string> arguments = {xvfb, "-displayfd",  "3",         "-screen",
                                              "0",  "600x1000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The value of pid is unspecified after a failed spawn; 0 keeps Stop from signalling some
        // other process.
        if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        // It writes the display's number once it listens.
        char number[32] = {};
        std::size_t length = 0;
        // Reads one byte at a time up to the newline and keeps the last byte of the buffer free.
        // If the server exits early, read returns 0 and display stays empty; this works only
        // because our own copy of the write end was closed above.
        while (pid && length + 1 < sizeof number) {
            const ssize_t got = ::read(pipeEnds[0], number + length, 1);
            if (got <= 0 || number[length] == '\n') break;
            ++length;
        }
        ::close(pipeEnds[0]);
        // For the answer "99" and a newline, length is 2 and display becomes ":99".
        if (length > 0) display = ":" + std::string(number, length);
    }
    ~OwnXServer() { Stop(); }
    // Waits until the server has really gone, so when this returns its clients have lost their
    // connection.
    void Stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }
};

// The X server goes away under a playing window (killed, or the session ended): the run ends as
// SIGHUP ends it, its files finished, instead of Xlib's exit(1) with nothing saved.
TEST(HostileRuns, AWindowWhoseDisplayIsLostEndsAsOnAHangUp) {
    OwnXServer server;
    if (server.display.empty()) GTEST_SKIP() << "no Xvfb to take away (tools/install-deps)";
    const e2e::TempDir dir;
    const std::string trace = dir.File("run.trace");
    const std::string prefs = dir.File("p.json");
    const std::string record = dir.File("run.rec");
    const std::string out = dir.File("out.txt");
    std::vector<std::string> arguments = {
        CLUBDOOR_BINARY, "--autoplay", "--frames",
        "100000000",     "--content",  e2e::ShippedContent().string(),
        "--prefs",       prefs,        "--trace",
        trace,           "--record",   record};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // This process's environment, on the server's display with a real X window.
    std::vector<std::string> environment = {"DISPLAY=" + server.display, "SDL_AUDIODRIVER=dummy"};
    for (char** at = environ; *at; ++at) {
        // The excluded names either were set above or would lead SDL away from X. Earlier cases
        // put SDL_VIDEODRIVER=offscreen into this very process, and a window drawn that way would
        // not notice the server's end.
        const std::string_view entry = *at;
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("SDL_VIDEODRIVER=") &&
            !entry.starts_with("SDL_AUDIODRIVER=") && !entry.starts_with("WAYLAND_DISPLAY="))
            environment.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to a file here, because the summary line is checked at the end.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    auto traceBytes = [&] {
        std::error_code error;
        const auto bytes = fs::file_size(trace, error);
        return error ? 0 : bytes;
    };
    for (int i = 0; i < 1200 && traceBytes() < 20000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_GE(traceBytes(), 20000u) << "the window did not play on " << server.display;
    server.Stop();

    // Neither a hang nor Xlib's own exit.
    int status = 0;
    pid_t ended = 0;
    // waitpid with WNOHANG returns 0 while the child still runs, so the loop ends as soon as it
    // has stopped, or after 30 seconds with ended still 0.
    for (int i = 0; i < 1200 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the window hangs without its display";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
    EXPECT_GT(WholeLines(trace), 10);
    EXPECT_NE(e2e::ReadFile(prefs).find("LevelIndex"), std::string::npos);
    // The display is lost before a level has been finished, so the counts are 0, yet the summary
    // line must still be printed.
    EXPECT_NE(e2e::ReadFile(out).find("levels=0 wins=0 losses=0 frames="), std::string::npos)
        << e2e::ReadFile(out);
    const std::string recording = e2e::ReadFile(record);
    EXPECT_NE(recording.rfind("\nend "), std::string::npos) << "the recording has no end line";
}

// A recording whose run used the debug overlay: its line for that frame holds a "d".
std::string WithDebugAction(const std::string& recording, long frameIndex) {
    std::istringstream in(recording);
    std::string line, text;
    // The checksum is worked out again over the changed lines, newline included and the end line
    // left out. With the old one the file could be refused as damaged, and the test would not
    // reach the debug mark.
    std::uint64_t checksum = app::recording_format::kHashStart;
    long frames = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("end ")) break;
        // Frames are counted from 1, and the count goes up only on lines that start with "frame ".
        // With 40, the fortieth such line gets the mark.
        if (line.starts_with("frame ") && ++frames == frameIndex) line += " d";
        app::recording_format::Hash(checksum, line + "\n");
        text += line + "\n";
    }
    return text + "end " + std::to_string(frames) + " " + app::recording_format::Hex(checksum, 16) +
           "\n";
}

TEST(HostileRuns, ARecordingThatSawADebugActionIsRefusedOnReplay) {
    const e2e::TempDir dir;
    app::Options options = e2e::Headless(Autoplay::Greedy, dir.File("p.json"), 1);
    options.recordFile = dir.File("run.rec");
    app::HeadlessRunner recorder(options);
    ASSERT_EQ(Play(recorder).status, 0);
    e2e::WriteFile(dir.File("debug.rec"), WithDebugAction(e2e::ReadFile(dir.File("run.rec")), 40));

    app::Options replay;
    replay.mode = app::Mode::Headless;
    replay.contentDir = e2e::ShippedContent().string();
    replay.replayFile = dir.File("debug.rec");
    app::HeadlessRunner replayer(replay);
    const RunResult run = Play(replayer);
    EXPECT_EQ(run.status, app::kBadContent);
    EXPECT_NE(run.err.find("the debug overlay changed the run on frame 40"), std::string::npos)
        << run.err;

    // Every action of the overlay that changes the run is noted.
    app::HeadlessRunner runner(e2e::Headless(Autoplay::Greedy, dir.File("q.json"), 1));
    int notes = 0;
    bool done = false;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        if (done) return;
        done = true;
        app::DebugActions actions(world, game);
        actions.onAction = [&] { ++notes; };
        actions.SetTimeScale(2.0f);
        actions.SetPaused(true);
        actions.SetPaused(false);
        actions.SetSkipLevels(true);
        actions.ForceLevel(1);
        actions.NextLevel();
        actions.ReloadLevel();
        actions.ResetProgress();
        // Eight calls were made above, pausing and resuming being two of them.
        EXPECT_EQ(notes, 8);
        (void)actions.TimeScale();
        (void)actions.SkipLevels();
        EXPECT_EQ(notes, 8) << "reading changes nothing";
        // Puts normal speed back for the rest of the run, after the last count, so it does not
        // matter whether this call is noted.
        actions.SetTimeScale(1.0f);
    };
    Play(runner);
}

TEST(HostileRuns, TheContentHashReadsOnlyWhatTheLoaderReads) {
    const e2e::TempDir dir;
    const fs::path content = e2e::CopyShippedContent(dir);
    const std::uint64_t shipped = app::HashContentFolder(content);
    // The copy lies in another folder, so equal hashes also show that the folder's own path is not
    // part of the hash.
    EXPECT_EQ(shipped, app::HashContentFolder(e2e::ShippedContent()));

    // What the loader never reads changes nothing and costs nothing.
    e2e::WriteFile(dir.File("outside.json"), "{}");
    e2e::WriteFile(content / "README.txt", "notes");
    fs::create_directories(content / "drafts" / "levels");
    e2e::WriteFile(content / "drafts" / "levels" / "x.json", "{}");
    fs::create_symlink(dir.File("outside.json"), content / "outside.json");
    // Following this link would walk the whole file system.
    fs::create_directory_symlink("/", content / "root");
    EXPECT_EQ(app::HashContentFolder(content), shipped);

    // A link out of the folder and a pipe among the levels are not read (and never wait).
    fs::create_symlink(dir.File("outside.json"), content / "levels" / "zz_far.json");
    ASSERT_EQ(::mkfifo((content / "levels" / "zz_pipe.json").c_str(), 0600), 0);
    // Not compared with the shipped hash, as the new names among the levels may count. What
    // matters is that changing the link's target afterwards makes no difference.
    const std::uint64_t withLinks = app::HashContentFolder(content);
    e2e::WriteFile(dir.File("outside.json"), "{\"changed\": true}");
    EXPECT_EQ(app::HashContentFolder(content), withLinks);

    // What the loader reads counts.
    fs::remove(content / "levels" / "zz_far.json");
    fs::remove(content / "levels" / "zz_pipe.json");
    // A trailing space leaves the JSON's meaning as it was, so a different hash shows that the
    // file's bytes count and not its parsed values.
    e2e::WriteFile(content / "levelset.json", e2e::ReadFile(content / "levelset.json") + " ");
    EXPECT_NE(app::HashContentFolder(content), shipped);
}

TEST(HostileRuns, RecordingOnARefusedFolderStopsAtOnce) {
    const e2e::TempDir dir;
    const auto started = std::chrono::steady_clock::now();
    // The root folder exists but is no game content. Hashing everything under it for the recording
    // would take far longer than the ten seconds allowed below.
    const auto run = e2e::RunClubdoor({"--headless", "--autoplay", "--content", "/", "--prefs",
                                       dir.File("p.json"), "--record", dir.File("x.rec")});
    EXPECT_EQ(run.exitCode, app::kBadContent) << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(dir.File("x.rec")));
}

TEST(HostileRuns, APreferencesFileOfAnotherProgramIsLeftAlone) {
    const e2e::TempDir dir;
    const std::string tuning = e2e::ReadFile(e2e::ShippedContent() / "tuning.json");
    // Three kinds of foreign file: JSON with other keys, the game's own tuning file, and text that
    // is not JSON.
    for (const std::string& text : {std::string(R"({"theme": "dark", "window": [1, 2]})"), tuning,
                                    std::string("plain text\n")}) {
        e2e::WriteFile(dir.File("settings.json"), text);
        platform::log::Capture log;
        app::HeadlessRunner runner(e2e::Headless(Autoplay::Greedy, dir.File("settings.json"), 1));
        const RunResult run = Play(runner);
        // Leaving the file alone is a choice and not a failed save, so the status is 0 here and
        // not the one for an output that was not written.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(e2e::ParseLevelLines(run.out).size(), 1u);
        EXPECT_EQ(log.Count(Level::Warning, "is not this game's preferences file"), 1);
        EXPECT_EQ(e2e::ReadFile(dir.File("settings.json")), text);
    }
    // The file itself is the one entry in the folder: no backup or temporary copy was put beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

}  // namespace
