#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/safe_area.h"

namespace app {

enum class Mode { Help, Version, Validate, Headless, Window, Screenshot };
enum class Autoplay { None, Greedy, Random, Idle, Human };

/// A tap injected at window pixel (x, y), counted from the top-left, on one frame.
struct ScheduledPress {
    int x = 0;
    int y = 0;
    long frame = 0;
};

/// Everything the command line can ask for, already checked.
struct Options {
    Mode mode = Mode::Window;
    Autoplay autoplay = Autoplay::None;
    std::optional<long> levels;
    std::optional<long> frames;
    std::uint64_t seed = 1;
    std::string contentDir;
    std::string prefsFile;
    std::optional<int> forceLevel;
    std::optional<bool> skipLevels;
    /// The reduced-motion switch while the preferences hold none (the browser page passes the
    /// system's prefers-reduced-motion).
    std::optional<bool> reducedMotion;
    std::string logLevel = "warning";
    std::string analyticsFile;
    std::vector<ScheduledPress> presses;
    int width = 540;
    int height = 960;
    /// Whether --size chose the size (a window then has exactly it).
    bool sizeGiven = false;
    /// The screen's edges that the HUD keeps clear of, in pixels (--safe-area; a phone's
    /// browser reports its own when none is given).
    platform::SafeAreaInsets safeArea;
    bool safeAreaGiven = false;
    /// Milliseconds the human-like player takes to answer what it sees (--reaction).
    int reactionMs = 250;
    /// Where the run's recording goes (--record), and the recording a run plays back
    /// (--replay); empty for none.
    std::string recordFile;
    std::string replayFile;
    /// Open the window's debug overlay at start (--dev); F1 toggles it either way.
    bool dev = false;
    /// Let the window's haptic pulses rumble a game controller (--rumble); off by default, as
    /// the pulses are meant for a phone.
    bool rumble = false;
    /// The PNG a screenshot run writes (Mode::Screenshot).
    std::string screenshotFile;
    /// Where a run writes its per-frame trace (JSON lines); empty for none.
    std::string traceFile;
};

/// The result of parsing: options, or an error message for the usage text.
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);

/// The content folder: --content, else the one the program finds (app/content_location.h).
std::filesystem::path ContentDir(const Options& options);
/// The --log-level as the log's level.
platform::log::Level LogLevel(const Options& options);

extern const char* const kUsage;
/// Exit statuses besides 0, as the usage text lists them.
/// No window or renderer where one was needed (a screenshot with no OpenGL 3.3, no font).
constexpr int kCannotRender = 1;
constexpr int kBadUsage = 2;
/// Bad content, a damaged recording or one made on other content.
constexpr int kBadContent = 3;
/// The run played to its end but an output (--trace, --record, --analytics, --screenshot) or
/// the preferences could not be written; what failed was said on standard error.
constexpr int kOutputNotWritten = 4;
/// A run that SIGTERM, SIGINT or SIGHUP stopped ends with 128 + the signal's number (143, 130,
/// 129), after finishing its files as at a limit.
constexpr int kStoppedBySignal = 128;

}  // namespace app
