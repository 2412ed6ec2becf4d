/*
 * Turns the command line into one run of the program and hands back its exit status. The parsed
 * options choose a single mode, and each mode returns its own status straight from the switch.
 * Window mode alone can pass on to another: when no window can be opened, a changed copy of the
 * options goes to the headless runner.
 */
#include "app/command_line.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/window_runner.h"
#include "level_content/content_loading.h"

namespace app {
namespace {

/// Loads the whole content as the game does and prints what was found.
int Validate(const Options& options) {
    const std::filesystem::path dir = ContentDir(options);
    ContentReport report;
    AssetRegistry assets;
    const auto summary = LoadContent(dir, assets, report);
    // Written by its size: a report is printed whole whatever bytes a name holds. One line per
    // fault, "file:line:column: error: ...", then the warnings.
    const std::string text = report.Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Adds the "s" for every number but one: "1 error", "2 errors", "0 warnings".
    const auto count = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    const std::size_t warnings = report.Warnings().size();
    if (!report.Ok()) {
        // With two errors and one warning this reads "2 errors and 1 warning"; without warnings it
        // is just "2 errors".
        const std::string counted =
            count(report.Errors().size(), "error") +
            (warnings == 0 ? std::string() : " and " + count(warnings, "warning"));
        std::fprintf(stdout, "content in %s: %s\n", dir.c_str(), counted.c_str());
        return kBadContent;
    }
    // Warnings alone do not fail the check: once Ok() holds the status is 0, and the closing line
    // only gives their number.
    const std::string clean =
        warnings == 0 ? " is clean" : " is clean but for " + count(warnings, "warning");
    std::fprintf(stdout, "content in %s%s: %s\n", dir.c_str(), clean.c_str(), summary.c_str());
    return 0;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    // Leaves out argv[0], the program's name, so argc must be at least 1.
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "clubdoor: %s\n%s", parsed.error.c_str(), kUsage);
        return kBadUsage;
    }
    const Options& options = parsed.options;
    switch (options.mode) {
        case Mode::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case Mode::Version:
            std::printf("clubdoor %s\n", CLUBDOOR_VERSION);
            return 0;
        case Mode::Validate:
            return Validate(options);
        case Mode::Headless: {
            HeadlessRunner runner(options);
            return runner.Run(std::cout, std::cerr);
        }
        case Mode::Screenshot:
            return RunScreenshot(options, std::cout, std::cerr);
        case Mode::Window: {
            std::string unavailable;
            const int status = RunWindow(options, std::cout, std::cerr, unavailable);
            // Every status but kNoWindow is the result of the window run and ends the program
            // here, failures included.
            if (status != kNoWindow) return status;
            // No window on this machine: play the game headless with the greedy player and
            // show what ran.
            Options headless = options;
            headless.mode = Mode::Headless;
            // A player chosen on the command line is kept; only None becomes Greedy.
            if (headless.autoplay == Autoplay::None) headless.autoplay = Autoplay::Greedy;
            // The three levels apply only when neither limit was given, so a run with a frame
            // count keeps that as its one limit.
            if (!headless.levels && !headless.frames) headless.levels = 3;
            std::fprintf(stderr,
                         "clubdoor: cannot open a window (%s); playing headless with the "
                         "built-in player instead (clubdoor --headless --autoplay ...)\n",
                         unavailable.c_str());
            HeadlessRunner runner(headless);
            return runner.Run(std::cout, std::cerr);
        }
    }
    return 0;
}

}  // namespace app
