// Cold start as the player sees it: from launching the game to its first presented window
// frame. A small launcher: each iteration starts the game's own executable (a new process,
// with the page cache and the GL driver's shader cache as they are) in window mode for one
// frame, off screen where there is no display, with fresh preferences, and stops its clock when
// the game reports the frame presented (its info line "window: first frame presented ...",
// written after the swap). The game's own count of the same span, from its process start,
// is the game_ms counter; the launcher's figure also holds the exec and the dynamic loading.
//
// ColdStart: one launch per iteration, timed by the launcher's clock.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPresented = "first frame presented ";

struct Launch {
    double seconds = -1.0;
    double gameMs = -1.0;
    std::string error;
};

Launch LaunchOnce(const std::string& preferences) {
    Launch launch;
    std::remove(preferences.c_str());
    int output[2];
    if (pipe(output) != 0) {
        launch.error = "no pipe";
        return launch;
    }
    std::vector<std::string> arguments = {
        CLUBDOOR_BENCH_GAME, "--frames",  "1",         "--log-level",           "info",
        "--prefs",           preferences, "--content", CLUBDOOR_DEFAULT_CONTENT};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        launch.error = std::string("cannot start the game: ") + std::strerror(spawned);
        return launch;
    }
    // Read the child's lines as they come until the presented frame is reported.
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = text.find(kPresented);
        if (at != std::string::npos && text.find(" ms", at) != std::string::npos) {
            launch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            launch.gameMs = std::atof(text.c_str() + at + std::strlen(kPresented));
            break;
        }
    }
    // Drain the rest so the child never blocks on a full pipe while it closes.
    while (read(output[0], buffer, sizeof buffer) > 0) {
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (launch.seconds < 0.0)
        launch.error = "the game reported no presented frame (exit status " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                       "): " + text.substr(0, 400);
    return launch;
}

void ColdStart(benchmark::State& state) {
    // Off screen where there is no display, as the screenshot mode does.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string preferences =
        "/tmp/clubdoor_cold_start_" + std::to_string(getpid()) + ".json";
    double gameMs = 0.0;
    for (auto _ : state) {
        const Launch launch = LaunchOnce(preferences);
        if (!launch.error.empty()) {
            state.SkipWithError(launch.error.c_str());
            break;
        }
        state.SetIterationTime(launch.seconds);
        gameMs += launch.gameMs;
    }
    std::remove(preferences.c_str());
    state.counters["game_ms"] = benchmark::Counter(gameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ColdStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
