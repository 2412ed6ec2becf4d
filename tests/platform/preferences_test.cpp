#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

struct PreferencesTest : ::testing::Test {
    testing_support::TempDir temp;
    // Not made yet: the preferences make their own folder.
    fs::path dir = temp.Path() / "prefs";
    fs::path file = dir / "preferences.json";

    void WriteFile(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(file) << text;
    }
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    {
        platform::FilePreferences prefs(file);
        EXPECT_EQ(prefs.GetInt("LevelIndex", 4), 4);
        prefs.SetInt("LevelIndex", 3);
        prefs.SetInt("audioON", 0);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        prefs.SaveIfChanged();
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    platform::FilePreferences again(file);
    EXPECT_EQ(again.GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(again.GetInt("audioON", 1), 0);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, TheWorldWritesChangesAtTheEndOfTheFrame) {
    platform::WorldOptions options;
    options.preferences = std::make_unique<platform::FilePreferences>(file);
    testing_support::TestWorld test(std::move(options));
    test.world.Prefs().SetInt("vibrationON", 1);
    EXPECT_FALSE(fs::exists(file));
    test.Step();
    EXPECT_EQ(platform::FilePreferences(file).GetInt("vibrationON", 0), 1);
}

TEST_F(PreferencesTest, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    for (const std::string text : {"{\"LevelIndex\": 3", "not json at all", "[1, 2, 3]", ""}) {
        WriteFile(text);
        platform::log::Capture log;
        platform::FilePreferences prefs(file);
        EXPECT_EQ(prefs.GetInt("LevelIndex", -1), -1) << text;
        EXPECT_EQ(log.Count(platform::log::Level::Warning, "moved it to"), 1) << text;
        EXPECT_FALSE(fs::exists(file));
        std::ifstream aside(dir / "preferences.json.corrupt");
        std::stringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), text) << "the old file is kept, not lost";
    }
}

TEST_F(PreferencesTest, ValuesThatAreNotIntegersCountAsAbsent) {
    WriteFile(R"({"a": 1, "b": "2", "c": 2.5, "d": true, "e": null, "f": 99999999999, "g": -7})");
    platform::FilePreferences prefs(file);
    EXPECT_EQ(prefs.GetInt("a", 0), 1);
    for (const char* key : {"b", "c", "d", "e", "f"}) EXPECT_EQ(prefs.GetInt(key, 42), 42) << key;
    EXPECT_EQ(prefs.GetInt("g", 0), -7);
}

}  // namespace
