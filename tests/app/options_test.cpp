#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using app::ParseOptions;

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
    ASSERT_EQ(o.presses.size(), 2u);
    EXPECT_EQ(o.presses[0].x, 10);
    EXPECT_EQ(o.presses[0].y, 20);
    EXPECT_EQ(o.presses[0].frame, 5);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);

    EXPECT_EQ(ParseOptions({"--headless", "--autoplay"}).options.autoplay, app::Autoplay::Greedy);
    EXPECT_EQ(ParseOptions({"--validate"}).options.mode, app::Mode::Validate);
    EXPECT_EQ(ParseOptions({"--version"}).options.mode, app::Mode::Version);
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
    EXPECT_FALSE(ParseOptions({"--screenshot", "a.png"}).options.frames.has_value());
}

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
}

TEST(Options, BadUsageIsRefusedWithAReason) {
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

}  // namespace
