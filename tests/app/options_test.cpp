/*
 * Exercises the command line parser by handing ParseOptions lists of arguments, without the
 * program's name, and reading back the mode, the option fields and the error text. Accepted lines
 * are checked field by field, including what stays unset or takes a default. Refused lines are
 * checked first for having a reason at all, then for the wording of that reason. The last test
 * pairs with the refusals: it sits on the limits that the refused numbers step just past, so a
 * changed range has to be changed in both places.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using app::ParseOptions;

// Mixes the two spellings of a value, "--frames=900" and "--levels 12", in one line, so both forms
// have to end up in the same kind of field.
TEST(Options, HeadlessContract) {
    // clang-format off
    const auto parsed = ParseOptions({"--headless", "--autoplay=random", "--levels", "12",
                                      "--frames=900", "--seed", "7", "--content", "assets",
                                      "--prefs", "p.json", "--force-level", "3",
                                      "--skip-levels", "off", "--log-level", "error",
                                      "--analytics", "a.jsonl", "--press", "10,20@5",
                                      "--press=1,2@0", "--size", "720x1280",
                                      "--trace", "t.jsonl"});
    // clang-format on
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const app::Options& o = parsed.options;
    EXPECT_EQ(o.mode, app::Mode::Headless);
    EXPECT_EQ(o.autoplay, app::Autoplay::Random);
    EXPECT_EQ(o.levels, 12);
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.contentDir, "assets");
    EXPECT_EQ(o.prefsFile, "p.json");
    EXPECT_EQ(o.forceLevel, 3);
    EXPECT_EQ(o.skipLevels, false);
    EXPECT_EQ(o.logLevel, "error");
    EXPECT_EQ(o.analyticsFile, "a.jsonl");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    // Repeating --press adds to the list instead of replacing it. The order is that of the command
    // line, not of the frames: the press for frame 5 stays ahead of the later one for frame 0. The
    // size is asserted because the next lines index into the list.
    ASSERT_EQ(o.presses.size(), 2u);
    EXPECT_EQ(o.presses[0].x, 10);
    EXPECT_EQ(o.presses[0].y, 20);
    EXPECT_EQ(o.presses[0].frame, 5);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);

    // A bare --autoplay chooses the greedy player; the other players are named with "=", as in
    // --autoplay=human.
    EXPECT_EQ(ParseOptions({"--headless", "--autoplay"}).options.autoplay, app::Autoplay::Greedy);
    const auto human = ParseOptions({"--headless", "--autoplay=human", "--reaction", "400"});
    EXPECT_EQ(human.options.autoplay, app::Autoplay::Human);
    EXPECT_EQ(human.options.reactionMs, 400);
    // Without --reaction the human player's delay is 250 milliseconds, so a change of that default
    // shows up here.
    EXPECT_EQ(ParseOptions({"--headless"}).options.reactionMs, 250);
    EXPECT_EQ(ParseOptions({"--validate"}).options.mode, app::Mode::Validate);
    EXPECT_EQ(ParseOptions({"--version"}).options.mode, app::Mode::Version);
    // No arguments at all is a valid command line and opens the window.
    EXPECT_EQ(ParseOptions({}).options.mode, app::Mode::Window);
}

TEST(Options, ScreenshotTakesAFileAndTheHeadlessOptions) {
    const auto parsed = ParseOptions(
        {"--screenshot", "shot.png", "--frames", "300", "--autoplay=idle", "--size=270x480"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, app::Mode::Screenshot);
    EXPECT_EQ(parsed.options.screenshotFile, "shot.png");
    EXPECT_EQ(parsed.options.frames, 300);
    EXPECT_EQ(parsed.options.autoplay, app::Autoplay::Idle);
    EXPECT_EQ(parsed.options.width, 270);
    // The frame limit stays unset when it is not given, so the code that runs the game can tell
    // "no limit named" from any number.
    EXPECT_FALSE(ParseOptions({"--screenshot", "a.png"}).options.frames.has_value());

    // The four insets go top, right, bottom, left. Here 141 and 102 take 243 of the default 960
    // rows, which leaves a usable area; insets that use up the whole height are refused further
    // down.
    const auto safe = ParseOptions({"--screenshot", "a.png", "--safe-area", "141,0,102,0"});
    ASSERT_TRUE(safe.ok()) << safe.error;
    EXPECT_EQ(safe.options.safeArea, (platform::SafeAreaInsets{141, 0, 102, 0}));
    EXPECT_TRUE(ParseOptions({"--screenshot", "a.png"}).options.safeArea.IsZero());
}

// The automatic player, the presses and both limits are not reserved for headless runs: with no
// mode flag they apply to the window. The press at 480,60 fits the default 540x960 screen.
TEST(Options, TheWindowTakesThePlayerThePressesAndTheLimits) {
    const auto parsed = ParseOptions(
        {"--autoplay=random", "--press", "480,60@100", "--levels=2", "--frames", "600"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const app::Options& o = parsed.options;
    EXPECT_EQ(o.mode, app::Mode::Window);
    EXPECT_EQ(o.autoplay, app::Autoplay::Random);
    ASSERT_EQ(o.presses.size(), 1u);
    EXPECT_EQ(o.presses[0].frame, 100);
    EXPECT_EQ(o.levels, 2);
    EXPECT_EQ(o.frames, 600);
    // A game controller rumbles only when asked for.
    EXPECT_FALSE(o.rumble);
    EXPECT_TRUE(ParseOptions({"--rumble"}).options.rumble);
}

TEST(Options, BadUsageIsRefusedWithAReason) {
    // Each list has one thing wrong: an unknown name, a missing or malformed value, a number out
    // of range, or options that exclude each other, such as a replay together with a player or a
    // level count. A new entry needs at least one argument, since the loop labels failures with
    // the last one.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--headless", "--autoplay=smart"},
        {"--headless", "--levels"},
        {"--headless", "--levels", "0"},
        {"--headless", "--levels", "ten"},
        {"--headless", "--frames", "-3"},
        {"--headless", "--seed", "x"},
        {"--headless", "--force-level", "-1"},
        {"--headless", "--skip-levels", "maybe"},
        {"--headless", "--log-level", "debug"},
        {"--headless", "--trace"},
        {"--headless", "--trace="},
        {"--headless", "--reaction", "-1"},
        {"--headless", "--replay", "a.rec", "--autoplay"},
        {"--headless", "--replay", "a.rec", "--levels", "2"},
        {"--headless", "--record"},
        {"--headless", "--reaction", "2001"},
        {"--headless", "--press", "10,20"},
        {"--headless", "--press", "a,b@3"},
        {"--headless", "--size", "540"},
        {"--headless", "--size", "0x0"},
        {"--headless", "--validate"},
        {"--validate", "--autoplay"},
        {"--content"},
        {"--screenshot"},
        {"--screenshot", "a.png", "--headless"},
        {"--screenshot", "a.png", "--validate"},
    };
    for (const auto& arguments : bad) {
        const auto parsed = ParseOptions(arguments);
        EXPECT_FALSE(parsed.ok()) << arguments.back();
        EXPECT_FALSE(parsed.error.empty());
    }
}

// Flags refuse a value, modes refuse the options they do not take, and every number has a
// range; each refusal names what was wrong.
TEST(Options, HostileCommandLinesAreRefusedWithTheReason) {
    // The reason is a fragment searched for in the error, so the rest of a message may be reworded
    // freely. Several values are the first ones past a limit: 8193 for a side, 1000001 for a
    // level, 18446744073709551616 for a 64-bit seed. 2147483648 does not fit a 32-bit int and must
    // be refused, not wrapped to a negative level. Presses are measured against the screen in
    // force: x 540 is already outside a width of 540, whose columns run from 0 to 539, and insets
    // of 480 and 480 use up all 960 rows.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"--headless=yes"}, "--headless takes no value, not 'yes'"},
        {{"--validate=no"}, "--validate takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--headless", "--autoplay="}, "--autoplay needs a value"},
        {{"--headless", "--seed="}, "--seed takes a whole number"},
        {{"--validate", "--seed", "3"}, "--seed does not go with --validate (it takes only"},
        {{"--validate", "--prefs", "p.json"}, "--prefs does not go with --validate"},
        {{"--validate", "--size", "100x100"}, "--size does not go with --validate"},
        {{"--validate", "--log-level", "error"}, "--log-level does not go with --validate"},
        {{"--validate", "--press", "1,1@1"}, "--press does not go with --validate"},
        {{"--headless", "--press", "5,5@9223372036854775807"}, "--press takes X,Y@FRAME"},
        {{"--headless", "--press", "5,5@1000000001"}, "--press takes X,Y@FRAME"},
        {{"--headless", "--press", "-1,5@1"}, "--press takes"},
        {{"--headless", "--press", "8192,5@1"}, "--press takes"},
        {{"--headless", "--press", "540,5@1"}, "outside the 540x960 screen"},
        {{"--headless", "--size", "100x100", "--press", "50,100@1"}, "outside the 100x100"},
        {{"--headless", "--frames", "1000000001"}, "--frames takes a whole number from 1 to"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames takes"},
        {{"--headless", "--levels", "1000001"}, "--levels takes"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed takes"},
        {{"--headless", "--seed", "-1"}, "--seed takes"},
        {{"--headless", "--force-level", "1000001"}, "--force-level takes"},
        {{"--headless", "--force-level", "2147483648"}, "--force-level takes"},
        {{"--screenshot", "a.png", "--size", "16384x16384"}, "--size takes WxH, each from 16 to"},
        {{"--headless", "--size", "8193x100"}, "--size takes"},
        {{"--headless", "--size", "15x100"}, "--size takes"},
        {{"--headless", "--size", "100x"}, "--size takes"},
        {{"--headless", "--levels", " 3"}, "--levels takes"},
        {{"--headless", "--levels", "3 "}, "--levels takes"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--headless", "stray"}, "unknown option 'stray'"},
        {{"--headless", "--safe-area", "1,2,3"}, "--safe-area takes T,R,B,L"},
        {{"--headless", "--safe-area", "1,2,3,4,5"}, "--safe-area takes T,R,B,L"},
        {{"--headless", "--safe-area", "1,-2,3,4"}, "--safe-area takes T,R,B,L"},
        {{"--headless", "--safe-area", "1,,3,4"}, "--safe-area takes T,R,B,L"},
        {{"--headless", "--safe-area", "480,0,480,0"}, "--safe-area leaves nothing of the 540x960"},
        {{"--headless", "--safe-area", "0,1,0,1", "--record", "r"}, "--record does not go with"},
        {{"--validate", "--safe-area", "0,0,0,0"}, "--safe-area does not go with --validate"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseOptions(c.arguments);
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << c.arguments.back() << ": " << parsed.error;
    }
}

TEST(Options, TheEdgesOfEveryRangeAreAccepted) {
    // An 8192x16 screen joins the greatest width to the least height, so 8191,15 is its last pixel
    // and 0,0 its first. The frames 1000000000 and 0 are likewise the two ends of their range.
    const auto parsed =
        ParseOptions({"--headless", "--levels", "1000000", "--frames", "1000000000", "--seed",
                      "18446744073709551615", "--force-level", "1000000", "--size", "8192x16",
                      "--press", "8191,15@1000000000", "--press", "0,0@0"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The greatest unsigned 64-bit number has to arrive unchanged; passing it through a signed or
    // floating type on the way would lose it.
    EXPECT_EQ(parsed.options.seed, 18446744073709551615u);
    EXPECT_EQ(parsed.options.width, 8192);
    EXPECT_EQ(parsed.options.presses[0].frame, 1000000000);
    EXPECT_TRUE(ParseOptions({"--validate", "--content", "somewhere"}).ok());
    // A request for help wins over the unknown option that follows it, so a user with a faulty
    // command line still gets the usage text.
    EXPECT_EQ(ParseOptions({"--help", "--bogus"}).options.mode, app::Mode::Help);
}

}  // namespace
