#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/content_location.h"
#include "app/options.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A machine with an installed tree (prefix/bin, prefix/share/clubdoor), a checkout's content
// and a build folder, each holding what the case asks for.
struct Machine {
    testing_support::TempDir temp;
    fs::path prefix = temp.Path() / "usr";
    fs::path checkout = temp.Path() / "clone" / "assets";
    fs::path build = temp.Path() / "clone" / "build" / "default";

    static void AddContent(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "levelset.json") << "{}";
    }
    app::ContentSearch Search(const fs::path& programFolder) const {
        return {programFolder, "../share/clubdoor", build, checkout};
    }
};

TEST(ContentLocation, SearchOrderFromWhereTheProgramRuns) {
    struct Case {
        const char* name;
        bool installed;
        bool checkout;
        bool inBuildFolder;
        const char* expected;  // "installed" or "checkout"
    };
    // clang-format off
    const Case cases[] = {
        {"installed program",                  true,  false, false, "installed"},
        {"installed program beside a clone",   true,  true,  false, "installed"},
        {"program in its build folder",        false, true,  true,  "checkout"},
        {"build folder with an install there", true,  true,  true,  "installed"},
        // Nothing to play: the error names the installed place, never a clone's.
        {"installed program, content gone",    false, true,  false, "installed"},
        {"build folder, checkout gone",        false, false, true,  "checkout"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Machine machine;
        const fs::path program = c.inBuildFolder ? machine.build / "tests" : machine.prefix / "bin";
        const fs::path installed = program / ".." / "share" / "clubdoor";
        fs::create_directories(program);
        if (c.installed) Machine::AddContent(installed);
        if (c.checkout) Machine::AddContent(machine.checkout);
        const fs::path expected = std::string(c.expected) == "installed"
                                      ? installed.lexically_normal()
                                      : machine.checkout;
        EXPECT_EQ(app::FindContent(machine.Search(program)), expected) << c.name;
    }
}

TEST(ContentLocation, TheCommandLineWinsAndTheFontComesWithTheContent) {
    const auto parsed = app::ParseOptions({"--headless", "--content", "/somewhere/else"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(app::ContentDir(parsed.options), "/somewhere/else");
    // This test program runs in its build folder: the checkout's content, with its font.
    const fs::path found = app::ContentDir(app::Options{});
    EXPECT_TRUE(fs::is_regular_file(found / "levelset.json")) << found;
    EXPECT_EQ(app::CarriedFont(found), found / "fonts" / "DejaVuSans.ttf");
    EXPECT_TRUE(app::CarriedFont("/somewhere/else").empty());
}

}  // namespace
