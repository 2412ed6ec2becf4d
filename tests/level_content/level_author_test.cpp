// The level authoring tool, run as a program on a scratch content directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content_fixture.h"
#include "level_content/content_files.h"
#include "level_content/content_library.h"

namespace {

int RunAuthor(const std::string& arguments, std::string& output) {
    return content_test::RunCommand(std::string(CLUBDOOR_LEVEL_AUTHOR) + " " + arguments, output);
}

using content_test::ReadText;

TEST(LevelAuthor, MakesALevelThatValidatesAndRecapturesUnchanged) {
    content_test::ContentDir dir;
    dir.Write();
    const std::filesystem::path file = dir.Root() / "levels" / "level_b.json";
    const std::string common = " --content " + dir.Root().string();
    std::string output;
    ASSERT_EQ(RunAuthor("make --out " + file.string() + common +
                            " --length 120 --density 3 --mix 4:4:2 --walls 3 --gap 2 --seed 9",
                        output),
              0)
        << output;

    ContentReport report;
    const auto level = ReadLevelFile(file, report);
    ASSERT_TRUE(level) << report.Text();
    EXPECT_EQ(level->roomPrefab, "room_basic");
    EXPECT_FLOAT_EQ(level->trackLenght, 120.0f);
    EXPECT_GT(level->data.size(), 30u);
    int lameInRows = 0;
    for (const CharacterData& item : level->data) {
        EXPECT_GE(item.position.x, -2.5f);
        EXPECT_LE(item.position.x, 2.5f);
        EXPECT_GE(item.position.z, 12.0f);
        EXPECT_LE(item.position.z, 114.0f);
        lameInRows += dir.CoolnessOf(std::string(ItemTypeName(item.type))) <= 0 ? 1 : 0;
    }
    EXPECT_GT(lameInRows, 3 * 3);  // three walls of lame characters at least

    // The whole directory validates: the total the tool wrote matches the catalogue.
    EXPECT_TRUE(ValidateContent(dir.Root()).Ok()) << ValidateContent(dir.Root()).Text();

    // The same parameters give the same file; a recapture changes nothing.
    const std::string made = ReadText(file);
    const std::filesystem::path again = dir.Root() / "again.json";
    ASSERT_EQ(RunAuthor("make --out " + again.string() + common +
                            " --length 120 --density 3 --mix 4:4:2 --walls 3 --gap 2 --seed 9",
                        output),
              0)
        << output;
    EXPECT_EQ(ReadText(again), made);
    ASSERT_EQ(RunAuthor("recapture " + file.string() + common, output), 0) << output;
    EXPECT_EQ(ReadText(file), made);
}

TEST(LevelAuthor, RecaptureWorksTheTotalOutAfresh) {
    content_test::ContentDir dir;
    dir.levelA["trackSavedData"]["totalCoolness"] = 1000;
    dir.Write();
    EXPECT_FALSE(ValidateContent(dir.Root()).Ok());

    std::string output;
    ASSERT_EQ(RunAuthor("recapture " + (dir.Root() / "levels" / "level_a.json").string() +
                            " --content " + dir.Root().string(),
                        output),
              0)
        << output;
    EXPECT_TRUE(ValidateContent(dir.Root()).Ok()) << ValidateContent(dir.Root()).Text();
    EXPECT_NE(output.find("3 items"), std::string::npos) << output;
}

TEST(LevelAuthor, RefusesBadArgumentsAndBadFiles) {
    content_test::ContentDir dir;
    dir.Write();
    const std::string out = " --out " + (dir.Root() / "x.json").string();
    struct Case {
        std::string arguments;
        int status;
    };
    for (const Case& c :
         {Case{"", 2}, Case{"paint", 2}, Case{"make", 2}, Case{"make" + out + " --length 10", 2},
          Case{"make" + out + " --density nan", 2}, Case{"make" + out + " --mix 0:0:0", 2},
          Case{"make" + out + " --walls -1", 2}, Case{"make" + out + " --seed", 2},
          Case{"make" + out + " --patterns zigzag,spiral", 2},
          Case{"make" + out + " --patterns zigzag,", 2},
          Case{"make" + out + " --content /nonexistent", 3},
          Case{"recapture " + (dir.Root() / "none.json").string(), 3}}) {
        SCOPED_TRACE(c.arguments);
        std::string output;
        EXPECT_EQ(RunAuthor(c.arguments, output), c.status) << output;
    }
}

// Each pattern alone on a track: what makes it that pattern.
TEST(LevelAuthor, PatternsLayTheirStretchesOut) {
    content_test::ContentDir dir;
    dir.Write();
    auto make = [&](const std::string& pattern) {
        const std::filesystem::path file = dir.Root() / "levels" / ("level_" + pattern + ".json");
        std::string output;
        EXPECT_EQ(RunAuthor("make --out " + file.string() + " --content " + dir.Root().string() +
                                " --length 60 --density 0 --patterns " + pattern + " --seed 3",
                            output),
                  0)
            << output;
        ContentReport report;
        auto level = ReadLevelFile(file, report);
        EXPECT_TRUE(level) << report.Text();
        return level ? level->data : std::vector<CharacterData>{};
    };
    auto isCool = [&](const CharacterData& item) {
        return dir.CoolnessOf(std::string(ItemTypeName(item.type))) >= 1;
    };
    auto isProp = [&](const CharacterData& item) {
        for (const auto& definition : dir.items["items"])
            if (definition["kind"] == ItemTypeName(item.type)) return definition["tag"] == "Prop";
        return false;
    };

    // A zigzag: cool characters on alternate sides, lame ones in the middle between them.
    std::vector<float> coolSides;
    for (const CharacterData& item : make("zigzag")) {
        if (isCool(item))
            coolSides.push_back(item.position.x);
        else
            EXPECT_EQ(item.position.x, 0.0f);
    }
    ASSERT_GE(coolSides.size(), 3u);
    for (std::size_t i = 1; i < coolSides.size(); ++i)
        EXPECT_LT(coolSides[i] * coolSides[i - 1], 0.0f);

    // A cluster: four cool characters that one opening (half-width 0.8) takes at once.
    std::vector<float> clusterX;
    for (const CharacterData& item : make("cluster"))
        if (isCool(item)) clusterX.push_back(item.position.x);
    ASSERT_EQ(clusterX.size(), 4u);
    EXPECT_LE(*std::max_element(clusterX.begin(), clusterX.end()) -
                  *std::min_element(clusterX.begin(), clusterX.end()),
              1.0f);

    // Shifting walls: each wall's gap (where its cool character waits) lies well to the side of
    // the one before (a unit or more, less only where the track's edge stops it).
    std::vector<float> gaps;
    for (const CharacterData& item : make("shifting-walls"))
        if (isCool(item)) gaps.push_back(item.position.x);
    ASSERT_GE(gaps.size(), 2u);
    for (std::size_t i = 1; i < gaps.size(); ++i)
        EXPECT_GE(std::abs(gaps[i] - gaps[i - 1]), 0.5f) << i;

    // Lanes: every item stands in one of three lanes.
    for (const CharacterData& item : make("lanes"))
        EXPECT_TRUE(std::abs(item.position.x) < 1e-3f ||
                    std::abs(std::abs(item.position.x) - 1.65f) < 1e-3f)
            << item.position.x;

    // A prop-heavy stretch: props only.
    const auto props = make("props");
    EXPECT_GE(props.size(), 8u);
    for (const CharacterData& item : props) EXPECT_TRUE(isProp(item)) << ItemTypeName(item.type);

    EXPECT_TRUE(ValidateContent(dir.Root()).Ok()) << ValidateContent(dir.Root()).Text();
}

}  // namespace

namespace {

/// The height a PNG file's header gives (big-endian, after the signature and the IHDR tag).
long PngHeight(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return -1;
    long height = 0;
    for (int i = 20; i < 24; ++i) height = height * 256 + static_cast<unsigned char>(png[i]);
    return height;
}

TEST(LevelAuthor, DrawsALevelFromAbove) {
    content_test::ContentDir dir;
    content_test::WriteText(dir.Root() / "tuning.json",
                            ReadText(content_test::ShippedContent() / "tuning.json"));
    dir.Write();
    const std::string content = " --content " + dir.Root().string();
    const auto draw = [&](const std::string& level, const std::string& out, std::string& output) {
        return RunAuthor("picture " + level + " --out " + (dir.Root() / out).string() + content,
                         output);
    };
    std::string output;
    // By name, from the content's levels/, or by file: the same picture, every time.
    ASSERT_EQ(draw("level_a", "a.png", output), 0) << output;
    ASSERT_EQ(draw((dir.Root() / "levels" / "level_a.json").string(), "again.png", output), 0)
        << output;
    const std::string picture = ReadText(dir.Root() / "a.png");
    EXPECT_GT(PngHeight(picture), 0);
    EXPECT_EQ(ReadText(dir.Root() / "again.png"), picture);

    // An item more shows; a track three times as long takes more rows.
    auto& data = dir.levelA["trackSavedData"]["data"];
    data.push_back(data[0]);
    data.back()["position"] = content_test::ordered_json::array({-2, 0, 33});
    dir.Write();
    ASSERT_EQ(draw("level_a", "more.png", output), 0) << output;
    EXPECT_NE(ReadText(dir.Root() / "more.png"), picture);
    dir.levelA["trackSavedData"]["trackLenght"] = 120.0;
    dir.Write();
    ASSERT_EQ(draw("level_a", "long.png", output), 0) << output;
    EXPECT_GT(PngHeight(ReadText(dir.Root() / "long.png")), PngHeight(picture));

    // A broken level is reported as the game reports it, and nothing is drawn.
    data[1]["type"] = "Dog";
    dir.Write();
    output.clear();
    EXPECT_EQ(draw("level_a", "broken.png", output), 3) << output;
    // The fixture writes each number on a line of its own: the second record's kind is on 28.
    EXPECT_NE(output.find("level_a.json:28:17: error: /trackSavedData/data/1/type"),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "broken.png"));
    output.clear();
    EXPECT_EQ(RunAuthor("picture level_a" + content, output), 2) << output;
}

}  // namespace
