#include "app/options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace app {

const char* const kUsage =
    "usage: clubdoor [--autoplay[=P]] [--levels N] [--frames N] [--press X,Y@FRAME]...\n"
    "                [--size WxH] [--content DIR] [--prefs FILE] [--seed S] ...\n"
    "       clubdoor --headless [--autoplay[=greedy|random|idle]] [--levels N] [--frames N]\n"
    "                [--seed S] [--content DIR] [--prefs FILE] [--force-level N]\n"
    "                [--skip-levels on|off] [--log-level info|warning|error]\n"
    "                [--analytics FILE] [--trace FILE] [--press X,Y@FRAME]... [--size WxH]\n"
    "       clubdoor --screenshot FILE [--frames N] [--autoplay[=P]] [--size WxH] [headless "
    "options]\n"
    "       clubdoor --validate [--content DIR]\n"
    "       clubdoor --help | --version\n"
    "\n"
    "  --headless       run without a window on a fixed 60 Hz clock and print one line per\n"
    "                   ended level and a summary line\n"
    "  --autoplay[=P]   let a built-in player steer through the touch input: greedy (default),\n"
    "                   random or idle\n"
    "  --levels N       stop after N ended levels (a window then closes)\n"
    "  --frames N       stop after N frames (a window then closes)\n"
    "  --seed S         seed of the random source (default 1)\n"
    "  --content DIR    content folder (default: the installed assets)\n"
    "  --prefs FILE     preferences file (default: the user's preference folder)\n"
    "  --force-level N  start at level index N instead of the saved one\n"
    "  --skip-levels on|off  skip the tutorial levels once the set has been played through\n"
    "  --log-level L    the least important log lines shown (default info)\n"
    "  --analytics FILE append one JSON object per level progression event\n"
    "  --trace FILE     write one JSON object per frame: state, door, room, camera, score,\n"
    "                   visible panels (headless, screenshot and window runs)\n"
    "  --press X,Y@F    tap window pixel X,Y (from the top-left) on frame F; repeatable\n"
    "  --size WxH       screen size in pixels (default 540x960)\n"
    "  --screenshot FILE  run N frames (--frames, default 120) on the fixed clock through the "
    "real\n"
    "                   renderer, off screen, and write the last one as a PNG\n"
    "  --validate       check the content and print the report (exit 0 clean, 3 not)\n"
    "\n"
    "exit status: 0 done, 2 bad usage, 3 bad content\n";

namespace {

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && rest == end;
}

bool ParsePress(std::string_view text, ScheduledPress& press) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return false;
    return ParseNumber(text.substr(0, comma), press.x) &&
           ParseNumber(text.substr(comma + 1, at - comma - 1), press.y) &&
           ParseNumber(text.substr(at + 1), press.frame) && press.x >= 0 && press.y >= 0 &&
           press.frame >= 0;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    bool headless = false;
    bool validate = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // Options that take a value accept "--name value" and "--name=value".
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        auto fail = [&](const std::string& message) {
            result.error = message;
            return result;
        };
        std::string_view text;

        if (name == "--help" || name == "-h") {
            options.mode = Mode::Help;
            return result;
        } else if (name == "--version") {
            options.mode = Mode::Version;
            return result;
        } else if (name == "--headless") {
            headless = true;
        } else if (name == "--validate") {
            validate = true;
        } else if (name == "--screenshot") {
            if (!value(text) || text.empty()) return fail("--screenshot takes a PNG file path");
            options.screenshotFile = std::string(text);
        } else if (name == "--trace") {
            if (!value(text) || text.empty()) return fail("--trace takes a file path");
            options.traceFile = std::string(text);
        } else if (name == "--autoplay") {
            const std::string_view player = inlineValue.value_or("greedy");
            if (player == "greedy")
                options.autoplay = Autoplay::Greedy;
            else if (player == "random")
                options.autoplay = Autoplay::Random;
            else if (player == "idle")
                options.autoplay = Autoplay::Idle;
            else
                return fail("--autoplay takes greedy, random or idle, not '" + std::string(player) +
                            "'");
        } else if (name == "--levels" || name == "--frames") {
            long count = 0;
            if (!value(text) || !ParseNumber(text, count) || count < 1)
                return fail(std::string(name) + " takes a whole number of at least 1");
            (name == "--levels" ? options.levels : options.frames) = count;
        } else if (name == "--seed") {
            if (!value(text) || !ParseNumber(text, options.seed))
                return fail("--seed takes a whole number from 0 to 18446744073709551615");
        } else if (name == "--content" || name == "--prefs" || name == "--analytics") {
            if (!value(text) || text.empty()) return fail(std::string(name) + " takes a path");
            std::string& target = name == "--content" ? options.contentDir
                                  : name == "--prefs" ? options.prefsFile
                                                      : options.analyticsFile;
            target = std::string(text);
        } else if (name == "--force-level") {
            int index = 0;
            if (!value(text) || !ParseNumber(text, index) || index < 0)
                return fail("--force-level takes a level index of 0 or more");
            options.forceLevel = index;
        } else if (name == "--skip-levels") {
            if (!value(text) || (text != "on" && text != "off"))
                return fail("--skip-levels takes on or off");
            options.skipLevels = text == "on";
        } else if (name == "--log-level") {
            if (!value(text) || (text != "info" && text != "warning" && text != "error"))
                return fail("--log-level takes info, warning or error");
            options.logLevel = std::string(text);
        } else if (name == "--press") {
            ScheduledPress press;
            if (!value(text) || !ParsePress(text, press))
                return fail("--press takes X,Y@FRAME with whole numbers of 0 or more");
            options.presses.push_back(press);
        } else if (name == "--size") {
            if (!value(text) || !ParseSize(text, options.width, options.height))
                return fail("--size takes WxH, each from 16 to 16384 pixels");
        } else {
            return fail("unknown option '" + std::string(argument) + "'");
        }
    }

    const bool screenshot = !options.screenshotFile.empty();
    if (static_cast<int>(headless) + static_cast<int>(validate) + static_cast<int>(screenshot) >
        1) {
        result.error = "--headless, --screenshot and --validate cannot be combined";
        return result;
    }
    options.mode = validate     ? Mode::Validate
                   : headless   ? Mode::Headless
                   : screenshot ? Mode::Screenshot
                                : Mode::Window;
    if (options.mode == Mode::Validate && (options.autoplay != Autoplay::None || options.levels ||
                                           options.frames || !options.presses.empty())) {
        result.error = "--validate takes only --content";
        return result;
    }
    return result;
}

std::filesystem::path ContentDir(const Options& options) {
    return options.contentDir.empty() ? std::filesystem::path(CLUBDOOR_DEFAULT_CONTENT)
                                      : std::filesystem::path(options.contentDir);
}

platform::log::Level LogLevel(const Options& options) {
    if (options.logLevel == "warning") return platform::log::Level::Warning;
    if (options.logLevel == "error") return platform::log::Level::Error;
    return platform::log::Level::Info;
}

}  // namespace app
