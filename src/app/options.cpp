/*
 * Turns the command line into an Options value, or into one error message, and answers two
 * questions about the finished options: where the content lies and which log level applies. A
 * table with one row per option drives the parse: ParseOptions looks each argument up, fetches its
 * value as the row demands and lets the row's function check it and store it. Whatever depends on
 * more than one option, such as the mode or a tap against the screen size, waits until the loop is
 * over, so options may come in either order. The first problem found ends the parse.
 */
#include "app/options.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/content_location.h"

namespace app {

// Written by hand, not built from the rule table: a new row, a changed range such as the screen
// side limits, or a changed default has to be carried over here as well. The pieces are one string
// literal, so each printed line needs its own \n; a source line without one runs on into the next.
const char* const kUsage =
    "usage: clubdoor [--autoplay[=P]] [--levels N] [--frames N] [--press X,Y@FRAME]...\n"
    "                [--size WxH] [--content DIR] [--prefs FILE] [--seed S] ...\n"
    "       clubdoor --headless [--autoplay[=greedy|random|idle|human]] [--levels N] [--frames N]\n"
    "                [--seed S] [--content DIR] [--prefs FILE] [--force-level N]\n"
    "                [--skip-levels on|off] [--reduced-motion on|off]\n"
    "                [--log-level info|warning|error]\n"
    "                [--analytics FILE] [--trace FILE] [--press X,Y@FRAME]... [--size WxH]\n"
    "                [--safe-area T,R,B,L] [--reaction MS] [--record FILE]\n"
    "       clubdoor [--headless] --replay FILE [--content DIR] [--trace FILE] [--dev]\n"
    "       clubdoor --screenshot FILE [--frames N] [--autoplay[=P]] [--size WxH] [headless "
    "options]\n"
    "       clubdoor --validate [--content DIR]\n"
    "       clubdoor --help | --version\n"
    "\n"
    "  --headless       run without a window on a fixed 60 Hz clock and print one line per\n"
    "                   ended level and a summary line\n"
    "  --autoplay[=P]   let a built-in player steer through the touch input: greedy (default),\n"
    "                   random, idle or human (sees and answers as a person does)\n"
    "  --reaction MS    the human player's reaction time in milliseconds (default 250)\n"
    "  --levels N       stop after N ended levels (a window then closes)\n"
    "  --frames N       stop after N frames (a window then closes)\n"
    "  --seed S         seed of the random source (default 1)\n"
    "  --content DIR    content folder (default: ../share/clubdoor beside the program; run\n"
    "                   from its build folder, the checkout's assets)\n"
    "  --prefs FILE     preferences file (default: the user's preference folder)\n"
    "  --force-level N  start at level index N instead of the saved one\n"
    "  --skip-levels on|off  skip the tutorial levels once the set has been played through\n"
    "  --reduced-motion on|off  the reduced-motion switch until the player sets it (no shake)\n"
    "  --log-level L    the least important log lines shown (default warning)\n"
    "  --analytics FILE append one JSON object per level progression event\n"
    "  --trace FILE     write one JSON object per frame: state, door, room, camera, score,\n"
    "                   visible panels (headless, screenshot and window runs)\n"
    "  --press X,Y@F    tap window pixel X,Y (from the top-left) on frame F; repeatable\n"
    "  --size WxH       screen size in pixels, each side 16 to 8192 (default 540x960)\n"
    "  --safe-area T,R,B,L  pixels at the top, right, bottom and left edges that the HUD keeps\n"
    "                   clear of, as a phone's notch and home bar ask (default 0,0,0,0)\n"
    "  --screenshot FILE  run N frames (--frames, default 120) on the fixed clock through the "
    "real\n"
    "                   renderer, off screen, and write the last one as a PNG\n"
    "  --validate       check the content and print the report (exit 0 clean, 3 not)\n"
    "  --dev            open the window's debug overlay at start (F1 toggles it)\n"
    "  --rumble         let the window's haptic pulses rumble a game controller\n"
    "  --record FILE    write what drives the run (options, seed, content hash, every frame's\n"
    "                   input and time step) to FILE\n"
    "  --replay FILE    play a recorded run back (headless, or in a window without --headless);\n"
    "                   exit 3 when the file is damaged or the content differs\n"
    "\n"
    "  Outputs (--trace, --analytics, --record, --screenshot) are opened once the content has\n"
    "  passed; each must be a regular file that may be written (or a terminal or other\n"
    "  character device); a recording and a picture take their name only when complete.\n"
    "\n"
    "exit status: 0 done; 1 no window or renderer where one is needed; 2 bad usage;\n"
    "  3 bad content or recording; 4 the run ended but an output or the preferences could\n"
    "  not be written (said on standard error); 128+N stopped by signal N (SIGTERM 143,\n"
    "  SIGINT 130, SIGHUP 129; a window whose display is lost ends as on SIGHUP) after\n"
    "  finishing its files\n";

namespace {

// The ranges the command line accepts. They keep every count and frame number far from
// overflow in the loops that use them, and every screen buffer small enough to allocate.
constexpr long kMaxLevels = 1'000'000;
// Also below the largest 32-bit value, 2,147,483,647, so the limit holds where long has only 32
// bits.
constexpr long kMaxFrames = 1'000'000'000;  // about six months at 60 Hz
// An int, unlike the limit on ended levels, because ParseNumber wants its result and both bounds
// to be of one type. It limits an index that starts at 0, not a count that starts at 1.
constexpr int kMaxLevelIndex = 1'000'000;
constexpr int kMinScreenSide = 16;
// Besides --size this bounds tap coordinates (at most 8191, one less) and each safe-area inset.
constexpr int kMaxScreenSide = 8192;

/// The modes an option goes with.
enum ModeMask : unsigned {
    // One bit per mode, so a row can name several with | and ParseOptions can test them with &.
    // The playing modes make 1+2+4 = 7 and validate is 8: an option for the playing modes gives 7
    // & 8 = 0 under --validate and is refused, while one for every mode gives 15 & 8 = 8 and
    // passes.
    kWindowMode = 1u << 0,
    kHeadlessMode = 1u << 1,
    kScreenshotMode = 1u << 2,
    kValidateMode = 1u << 3,
    kPlayingModes = kWindowMode | kHeadlessMode | kScreenshotMode,
    kEveryMode = kPlayingModes | kValidateMode,
};

// Gives the bit to test against a rule's modes. Help and Version have no bit of their own and fit
// every rule; ParseOptions returns for them before it compares any masks.
unsigned MaskOf(Mode mode) {
    switch (mode) {
        case Mode::Window:
            return kWindowMode;
        case Mode::Headless:
            return kHeadlessMode;
        case Mode::Screenshot:
            return kScreenshotMode;
        case Mode::Validate:
            return kValidateMode;
        case Mode::Help:
        case Mode::Version:
            break;
    }
    return kEveryMode;
}

/// What an option needs after its name.
enum class Takes {
    Nothing,      // a flag: "--headless"; "--headless=yes" is refused
    Value,        // "--seed 7" or "--seed=7"
    // The next argument is never taken as the value: in "--autoplay --seed 7" the seed is still
    // read as an option, and "--autoplay human" fails with "human" as an unknown option.
    InlineValue,  // only "--autoplay" or "--autoplay=random"
};

/// The options found so far, and the mode flags among them.
struct Parsing {
    // Refers to the Options inside ParseOptions' result, so what a rule stores lands there
    // directly; the result has to outlive this object.
    Options& options;
    // Kept as flags instead of setting the mode at once, so that a forbidden pair is noticed
    // whichever comes first. Repeating the same flag does no harm.
    bool headless = false;
    bool validate = false;
    bool stop = false;  // --help and --version end the parse
};

/// Applies an option's value (empty for one that takes none); returns the error, or empty.
using Apply = std::string (*)(std::string_view value, Parsing& parsing);

// The function is a plain pointer, so the rows' lambdas may not capture; they reach their state
// through the Parsing argument.
struct OptionRule {
    std::string_view name;
    Takes takes;
    unsigned modes;
    Apply apply;
};

// Reads the whole text as one decimal number within [least, most] and writes `out` only on
// success. A leading space or plus sign, a trailing character ("12x" stops at the x, short of the
// end) and a value too large for the type all fail. Number is deduced from three arguments that
// must agree, which is why callers write bounds such as 1L or std::uint64_t{0}.
template <class Number>
bool ParseNumber(std::string_view text, Number& out, Number least, Number most) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    Number number{};
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || rest != end || number < least || number > most) return false;
    out = number;
    return true;
}

// Words the limits for an error message. Callers pass the same bounds as to ParseNumber, so the
// message and the check must change together.
std::string Range(long least, long most) {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

// Splits "X,Y@FRAME" at the first comma and the first @. For "270,480@60" they are at 3 and 7, so
// Y is the 7 - 3 - 1 = 3 characters from position 4, "480". On failure `press` may be partly
// filled; the caller then drops it.
bool ParsePress(std::string_view text, ScheduledPress& press) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    // An @ before the comma must be refused here: the length at - comma - 1 below is unsigned and
    // would wrap round to a huge number.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return false;
    return ParseNumber(text.substr(0, comma), press.x, 0, kMaxScreenSide - 1) &&
           ParseNumber(text.substr(comma + 1, at - comma - 1), press.y, 0, kMaxScreenSide - 1) &&
           ParseNumber(text.substr(at + 1), press.frame, 0L, kMaxFrames);
}

// Splits at the first x, so "540x960x2" fails on the height text "960x2". The width may already be
// stored when the height fails, which does not matter because the error ends the parse.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width, kMinScreenSide, kMaxScreenSide) &&
           ParseNumber(text.substr(x + 1), height, kMinScreenSide, kMaxScreenSide);
}

// Four whole numbers of pixels, "top,right,bottom,left".
bool ParseSafeArea(std::string_view text, platform::SafeAreaInsets& insets) {
    int sides[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        // The first three numbers must have a comma after them and the last must not. "1,2,3"
        // fails at i = 2, where the comma is lacking, and "1,2,3,4,5" at i = 3, where there is one
        // too many.
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        // For the last number `comma` is npos, and substr then takes the whole rest of the text.
        if (!ParseNumber(text.substr(0, comma), sides[i], 0, kMaxScreenSide)) return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    // Stored only after all four numbers have passed, so a bad text leaves `insets` as they were.
    insets = {static_cast<float>(sides[0]), static_cast<float>(sides[1]),
              static_cast<float>(sides[2]), static_cast<float>(sides[3])};
    return true;
}

// Refusing an empty path lets an empty string in Options keep meaning "not given"; ParseOptions
// and ContentDir test for just that.
std::string Path(std::string_view value, std::string& target) {
    if (value.empty()) return "takes a path";
    target = std::string(value);
    return {};
}

// One row per option: its name, what follows it, the modes it goes with and what it sets.
// Errors are the text after the option's name.
const OptionRule kRules[] = {
    {"--help", Takes::Nothing, kEveryMode,
     [](std::string_view, Parsing& p) {
         // Each return in these lambdas has to be a std::string, even an empty one or a fixed
         // message: a bare literal would make the deduced type const char*, and the lambda would
         // no longer convert to Apply.
         p.options.mode = Mode::Help;
         p.stop = true;
         return std::string();
     }},
    {"-h", Takes::Nothing, kEveryMode,
     [](std::string_view, Parsing& p) {
         p.options.mode = Mode::Help;
         p.stop = true;
         return std::string();
     }},
    {"--version", Takes::Nothing, kEveryMode,
     [](std::string_view, Parsing& p) {
         p.options.mode = Mode::Version;
         p.stop = true;
         return std::string();
     }},
    {"--headless", Takes::Nothing, kEveryMode,
     [](std::string_view, Parsing& p) {
         p.headless = true;
         return std::string();
     }},
    {"--validate", Takes::Nothing, kEveryMode,
     [](std::string_view, Parsing& p) {
         p.validate = true;
         return std::string();
     }},
    {"--screenshot", Takes::Value, kEveryMode,
     [](std::string_view v, Parsing& p) {
         // An empty value gets its own message here, naming the kind of file, before Path would
         // give its general one. There is no flag for this mode: a non-empty screenshotFile is
         // what selects it later.
         return v.empty() ? std::string("takes a PNG file path")
                          : Path(v, p.options.screenshotFile);
     }},
    {"--autoplay", Takes::InlineValue, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         // An empty value can only mean a bare "--autoplay", because ParseOptions has already
         // refused "--autoplay=".
         if (v.empty() || v == "greedy")
             p.options.autoplay = Autoplay::Greedy;
         else if (v == "random")
             p.options.autoplay = Autoplay::Random;
         else if (v == "idle")
             p.options.autoplay = Autoplay::Idle;
         else if (v == "human")
             p.options.autoplay = Autoplay::Human;
         else
             return "takes greedy, random, idle or human, not '" + std::string(v) + "'";
         return std::string();
     }},
    {"--reaction", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         // The upper limit matches HumanPlayer, which clamps its reaction time to 2 seconds;
         // HumanTraitsOf turns the 250 of the usage text into 0.25 s.
         if (!ParseNumber(v, p.options.reactionMs, 0, 2000))
             return "takes milliseconds, " + Range(0, 2000);
         return std::string();
     }},
    {"--dev", Takes::Nothing, kPlayingModes,
     [](std::string_view, Parsing& p) {
         p.options.dev = true;
         return std::string();
     }},
    {"--rumble", Takes::Nothing, kPlayingModes,
     [](std::string_view, Parsing& p) {
         p.options.rumble = true;
         return std::string();
     }},
    {"--record", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.recordFile); }},
    {"--replay", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.replayFile); }},
    {"--levels", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         long count = 0;
         if (!ParseNumber(v, count, 1L, kMaxLevels)) return "takes " + Range(1, kMaxLevels);
         p.options.levels = count;
         return std::string();
     }},
    {"--frames", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         long count = 0;
         if (!ParseNumber(v, count, 1L, kMaxFrames)) return "takes " + Range(1, kMaxFrames);
         p.options.frames = count;
         return std::string();
     }},
    {"--seed", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         // The bounds span the whole type, so they turn nothing away themselves. A larger number
         // fails as out of range in from_chars, and "-1" fails because an unsigned type accepts no
         // minus sign.
         if (!ParseNumber(v, p.options.seed, std::uint64_t{0},
                          std::numeric_limits<std::uint64_t>::max()))
             return std::string("takes a whole number from 0 to 18446744073709551615");
         return std::string();
     }},
    {"--content", Takes::Value, kEveryMode,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.contentDir); }},
    {"--prefs", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.prefsFile); }},
    {"--analytics", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.analyticsFile); }},
    {"--trace", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) { return Path(v, p.options.traceFile); }},
    {"--force-level", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         int index = 0;
         if (!ParseNumber(v, index, 0, kMaxLevelIndex))
             return "takes a level index, " + Range(0, kMaxLevelIndex);
         p.options.forceLevel = index;
         return std::string();
     }},
    {"--skip-levels", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         if (v != "on" && v != "off") return std::string("takes on or off");
         p.options.skipLevels = v == "on";
         return std::string();
     }},
    {"--reduced-motion", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         if (v != "on" && v != "off") return std::string("takes on or off");
         p.options.reducedMotion = v == "on";
         return std::string();
     }},
    {"--log-level", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         if (v != "info" && v != "warning" && v != "error")
             return std::string("takes info, warning or error");
         // Only these three words get through, and LogLevel relies on that when it maps the last
         // of them without a test.
         p.options.logLevel = std::string(v);
         return std::string();
     }},
    {"--press", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         ScheduledPress press;
         if (!ParsePress(v, press))
             return "takes X,Y@FRAME: X and Y " + Range(0, kMaxScreenSide - 1) + ", FRAME " +
                    Range(0, kMaxFrames);
         // Taps add up in the order given, whereas a repeated --seed or --levels replaces the
         // earlier value. Here X and Y are held only to the largest screen allowed; the real size
         // may still follow in a later --size, so ParseOptions compares them at the end.
         p.options.presses.push_back(press);
         return std::string();
     }},
    {"--size", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         if (!ParseSize(v, p.options.width, p.options.height))
             return "takes WxH, each from " + std::to_string(kMinScreenSide) + " to " +
                    std::to_string(kMaxScreenSide) + " pixels";
         // Tells a size that was asked for from the default one, which width and height cannot do
         // when both are the same.
         p.options.sizeGiven = true;
         return std::string();
     }},
    {"--safe-area", Takes::Value, kPlayingModes,
     [](std::string_view v, Parsing& p) {
         if (!ParseSafeArea(v, p.options.safeArea))
             return "takes T,R,B,L: the pixels at the top, right, bottom and left edges, each " +
                    Range(0, kMaxScreenSide);
         // Set even for "0,0,0,0", so the check against --record goes by whether the option was
         // given, not by its numbers.
         p.options.safeAreaGiven = true;
         return std::string();
     }},
};

// Matches the full name only, without abbreviations, and returns null for an unknown one. The
// pointer leads into the static table, so ParseOptions can keep it for its later checks.
const OptionRule* FindRule(std::string_view name) {
    for (const OptionRule& rule : kRules)
        if (rule.name == name) return &rule;
    return nullptr;
}

// Words a mode for the "does not go with" error. The window has no option of its own to name, so
// it takes the default branch.
std::string_view ModeName(Mode mode) {
    switch (mode) {
        case Mode::Validate:
            return "--validate";
        case Mode::Headless:
            return "--headless";
        case Mode::Screenshot:
            return "--screenshot";
        default:
            return "the window";
    }
}

}  // namespace

// Expects the arguments without the program's name, since the first one is already read as an
// option. On failure the result carries the message, and its options hold whatever was read before
// that point, so callers must look at the error first.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Parsing parsing{result.options};
    // The rows of the options met so far, in order. Their modes can be judged only after the loop,
    // because the option that sets the mode may come last.
    std::vector<const OptionRule*> given;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign, so "--content=a=b" has the value "a=b". Arguments
        // without two dashes stay whole: "-h=1" matches no rule and is reported as unknown.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const OptionRule* rule = FindRule(name);
        if (!rule) return fail("unknown option '" + std::string(argument) + "'");

        std::string_view value;
        switch (rule->takes) {
            case Takes::Nothing:
                if (inlineValue)
                    return fail(std::string(name) + " takes no value, not '" +
                                std::string(*inlineValue) + "'");
                break;
            case Takes::InlineValue:
                // The optional keeps apart what an empty text alone could not: no equals sign at
                // all, which is fine, and one with nothing after it, which is an error.
                value = inlineValue.value_or("");
                if (inlineValue && value.empty())
                    return fail(std::string(name) + " needs a value after '='");
                break;
            case Takes::Value:
                // A value after the equals sign wins; otherwise the next argument is used up as it
                // stands, and the ++i keeps the loop from reading it again as an option. An empty
                // value is left for the rule to refuse.
                if (inlineValue)
                    value = *inlineValue;
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                else
                    return fail(std::string(name) + " needs a value");
                break;
        }
        // Rules return the text after the option's name, so "--levels 0" becomes "--levels takes a
        // whole number from 1 to 1000000".
        if (const std::string error = rule->apply(value, parsing); !error.empty())
            return fail(std::string(name) + " " + error);
        // Leaves before the later arguments and the checks below: "--help --bogus" succeeds, while
        // "--bogus --help" fails at its first word.
        if (parsing.stop) return result;
        given.push_back(rule);
    }

    Options& options = result.options;
    const bool screenshot = !options.screenshotFile.empty();
    // Counts the mode options as 0 or 1 each; a sum above 1 means at least two were asked for.
    // Past this check at most one is set, so the order of the tests that choose the mode does not
    // matter.
    if (static_cast<int>(parsing.headless) + static_cast<int>(parsing.validate) +
            static_cast<int>(screenshot) >
        1)
        return fail("--headless, --screenshot and --validate cannot be combined");
    options.mode = parsing.validate   ? Mode::Validate
                   : parsing.headless ? Mode::Headless
                   : screenshot       ? Mode::Screenshot
                                      : Mode::Window;
    // Needs the final mode, so it must follow the assignment above. "--seed 7 --validate" is
    // refused here although the seed itself was read without error.
    for (const OptionRule* rule : given)
        if ((rule->modes & MaskOf(options.mode)) == 0)
            return fail(std::string(rule->name) + " does not go with " +
                        std::string(ModeName(options.mode)) +
                        (options.mode == Mode::Validate ? " (it takes only --content)" : ""));
    // Looks at which options were given, not at their values, since a value equal to the default
    // would not show that it was typed. The message names the first clash in command-line order.
    if (!options.replayFile.empty())
        for (const OptionRule* rule : given)
            for (std::string_view driving :
                 {"--autoplay", "--press", "--levels", "--frames", "--force-level", "--skip-levels",
                  "--record", "--seed", "--size", "--reaction", "--safe-area"})
                if (rule->name == driving)
                    return fail("--replay plays what the recording holds; it does not go with " +
                                std::string(driving));
    // A recording holds the screen's size but not its safe area, which moves the buttons its
    // taps land on.
    if (options.safeAreaGiven && !options.recordFile.empty())
        return fail("--record does not go with --safe-area (a recording does not hold it)");
    const platform::SafeAreaInsets& inset = options.safeArea;
    // Equality is refused too, as it leaves no pixel: on a height of 960, insets of 500 and 460
    // fail, while 500 and 459 leave one row.
    if (inset.top + inset.bottom >= static_cast<float>(options.height) ||
        inset.left + inset.right >= static_cast<float>(options.width))
        return fail("--safe-area leaves nothing of the " + std::to_string(options.width) + "x" +
                    std::to_string(options.height) + " screen");
    // Pixels count from 0, so on a screen 540 wide the last valid X is 539 and 540 is already
    // outside.
    for (const ScheduledPress& press : options.presses)
        if (press.x >= options.width || press.y >= options.height)
            return fail("--press " + std::to_string(press.x) + "," + std::to_string(press.y) +
                        " is outside the " + std::to_string(options.width) + "x" +
                        std::to_string(options.height) + " screen");
    return result;
}

// A folder given with --content is returned as it is and no search takes place. Otherwise the
// first call searches, and later calls return the same result even for another Options value.
std::filesystem::path ContentDir(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    // Searched once: the program does not move while it runs.
    static const std::filesystem::path found = FindContent(ProgramContentSearch());
    return found;
}

// Any text other than the two tested gives Info, so a further level needs a branch here as well as
// in the --log-level rule.
platform::log::Level LogLevel(const Options& options) {
    if (options.logLevel == "warning") return platform::log::Level::Warning;
    if (options.logLevel == "error") return platform::log::Level::Error;
    return platform::log::Level::Info;
}

}  // namespace app
