/*
 * Checks how game content on disk is validated and then built into levels. A ContentDir holds the
 * JSON documents in memory, a test alters them, Write puts them on disk, and ValidateContent,
 * ContentLibrary::Load, LoadContent or the clubdoor binary then reads the directory. Faults gather
 * in a ContentReport as file, path and message, and a failed load leaves the library without a
 * level set. The later tests load good content, instantiate level templates in a TestWorld and
 * read the LevelData they carry. Changes to the documents have no effect until Write runs, so it
 * comes before the load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "level_content/content_library.h"
#include "level_content/content_loading.h"
#include "level_content/level_data.h"
#include "platform/core/scene.h"
#include "support/test_world.h"

namespace {

using content_test::ContentDir;
using content_test::ordered_json;

// The baseline for the table of bad files below: with the untouched fixture free of errors, a
// fault found there comes from the one change its case makes.
TEST(ContentValidation, TheFixtureIsClean) {
    ContentDir dir;
    dir.Write();
    const ContentReport report = ValidateContent(dir.Root());
    EXPECT_TRUE(report.Ok()) << report.Text();
}

// Runs a table of single faults through a full load. A case passes when the load fails, no level
// set exists and at least one reported error fits its file, path and message part together.
TEST(ContentValidation, BadFilesAreRefusedWithFilePathAndExpectation) {
    struct Case {
        const char* name;
        std::function<void(ContentDir&)> change;  // to the documents, or to the files on disk
        const char* file;                         // ends the reported file name
        // Compared whole, not as a part. "/" stands for the document itself, which the loop below
        // puts in place of an empty error path.
        const char* path;
        const char* expected;  // part of the message
    };
    // The reference return type is needed: without it the lambda would return a copy, and a case's
    // assignment would never reach the document that Write saves.
    const auto track = [](ContentDir& dir) -> ordered_json& {
        return dir.levelA["trackSavedData"];
    };
    // Changes to files on disk are marked by writing the documents first themselves.
    const auto onDisk = [](std::function<void(const ContentDir&)> change) {
        // Captures the change by value, because the returned function is stored in the table and
        // runs long after the parameter is gone.
        return [change](ContentDir& dir) {
            dir.Write();
            change(dir);
            // Tells the loop below not to call Write again, which would put the good documents
            // back over the file just broken or removed.
            dir.written = true;
        };
    };
    // For text the in-memory documents cannot hold, such as JSON cut off in the middle or a number
    // like 1e999. The pointers are copied into the inner lambda and stay valid because the cases
    // pass string literals.
    const auto raw = [&](const char* file, const char* text) {
        return onDisk(
            [=](const ContentDir& dir) { content_test::WriteText(dir.Root() / file, text); });
    };
    // The indexes in these cases, such as items 8, 14 and 15 or record 2, rely on the order of
    // entries in the fixture. Reordering its items means going through the paths here as well.
    const std::vector<Case> cases = {
        // Item kinds.
        {"unknown kind in a record", [&](ContentDir& d) { track(d)["data"][1]["type"] = "Dog"; },
         "level_a.json", "/trackSavedData/data/1/type", "expected an item kind (one of MaleCool1"},
        {"kind given as its number", [&](ContentDir& d) { track(d)["data"][0]["type"] = 0; },
         "level_a.json", "/trackSavedData/data/0/type", "got the number 0"},
        {"unknown kind in the catalogue",
         [](ContentDir& d) { d.items["items"][0]["kind"] = "Dog"; }, "items.json", "/items/0/kind",
         "expected an item kind"},
        {"a kind without a definition",
         [](ContentDir& d) { d.items["items"].erase(d.items["items"].size() - 1); }, "items.json",
         "/items", "missing Hopper"},
        {"a kind defined twice",
         [](ContentDir& d) { d.items["items"][1]["kind"] = d.items["items"][0]["kind"]; },
         "items.json", "/items/1/kind", "once, got MaleCool1 again"},
        // Wrong types.
        {"coolness as text", [](ContentDir& d) { d.items["items"][2]["coolness"] = "high"; },
         "items.json", "/items/2/coolness", "expected an integer, got the string \"high\""},
        {"fractional coolness", [](ContentDir& d) { d.items["items"][2]["coolness"] = 1.5; },
         "items.json", "/items/2/coolness", "expected an integer"},
        {"coolness beyond 32 bits",
         [](ContentDir& d) { d.items["items"][2]["coolness"] = 5000000000LL; }, "items.json",
         "/items/2/coolness", "expected a 32-bit integer"},
        {"position part as text", [&](ContentDir& d) { track(d)["data"][0]["position"][1] = "up"; },
         "level_a.json", "/trackSavedData/data/0/position/1", "expected a number"},
        {"position of two numbers",
         [&](ContentDir& d) {
             // The error names the position as a whole and not one of its parts, since the part at
             // fault is the third one, which is absent.
             track(d)["data"][0]["position"] = ordered_json::array({1, 2});
         },
         "level_a.json", "/trackSavedData/data/0/position", "expected an array of 3 numbers"},
        {"records not a list", [&](ContentDir& d) { track(d)["data"] = ordered_json::object(); },
         "level_a.json", "/trackSavedData/data", "expected an array of item records"},
        {"tag outside the two", [](ContentDir& d) { d.items["items"][9]["tag"] = "Npc"; },
         "items.json", "/items/9/tag", "expected \"Character\" or \"Prop\""},
        {"a room record in a level",
         [&](ContentDir& d) { track(d)["currentScriptUsage"] = "Room"; }, "level_a.json",
         "/trackSavedData/currentScriptUsage", "expected \"Track\""},
        {"misspelt track length",
         [&](ContentDir& d) {
             // The key the loader reads is spelt trackLenght, like the field in LevelSavedData, so
             // the usual spelling counts as the mistake. The error sits on the enclosing object
             // because the missing key has no value to point at.
             track(d)["trackLength"] = track(d)["trackLenght"];
             track(d).erase("trackLenght");
         },
         "level_a.json", "/trackSavedData", "expected the key \"trackLenght\"; it is missing"},
        {"unknown key", [](ContentDir& d) { d.levelA["tutorialStop"] = 1; }, "level_a.json",
         "/tutorialStop", "unknown key; expected one of roomPrefab, trackSavedData"},
        {"not JSON", raw("levels/level_b.json", "{\"roomPrefab\": "), "level_b.json", "/",
         "expected valid JSON"},
        {"missing file",
         onDisk([](const ContentDir& d) { std::filesystem::remove(d.Root() / "levelset.json"); }),
         "levelset.json", "/", "missing or cannot be opened"},
        // Numbers that are not finite.
        {"position overflowing a float",
         [&](ContentDir& d) { track(d)["data"][0]["position"][2] = 1e39; }, "level_a.json",
         "/trackSavedData/data/0/position/2", "expected a finite number"},
        {"infinite length", raw("levels/level_b.json", R"({"roomPrefab": "room_basic",
           "trackSavedData": {"currentScriptUsage": "Track", "trackLenght": 1e999,
           "totalCoolness": 0, "data": []}})"),
         "level_b.json", "/", "number overflow parsing '1e999'"},
        {"a track of no length", [&](ContentDir& d) { track(d)["trackLenght"] = 0; },
         "level_a.json", "/trackSavedData/trackLenght", "a track length from 10 to 1000, got 0"},
        {"rotation not of unit length",
         [&](ContentDir& d) {
             // Four numbers, as required, but the length is 2 instead of 1. The loader refuses
             // such a rotation; it does not scale it to unit length.
             track(d)["data"][2]["rotation"] = ordered_json::array({0, 0, 0, 2});
         },
         "level_a.json", "/trackSavedData/data/2/rotation", "expected a unit quaternion"},
        // The total.
        {"total not matching the items",
         [&](ContentDir& d) {
             // One more than the right sum is enough to be refused, so the total has to match
             // exactly.
             track(d)["totalCoolness"] = track(d)["totalCoolness"].get<int>() + 1;
         },
         "level_a.json", "/trackSavedData/totalCoolness", "(the sum of the positive coolness"},
        {"total counting a lame item",
         [&](ContentDir& d) {
             // Takes the right total for the track and adds the coolness of MaleLame1 to it. An
             // item without positive coolness must stay out of the total, so this sum is refused.
             track(d)["totalCoolness"] =
                 d.PositiveCoolness({"MaleCool1", "Beer"}) + d.CoolnessOf("MaleLame1");
         },
         "level_a.json", "/trackSavedData/totalCoolness", "expected "},
        // The level set.
        {"a set naming a missing level",
         [](ContentDir& d) { d.levelSet["levelSet"].push_back("level_zz"); }, "levelset.json",
         "/levelSet/2", "no level_zz.json there"},
        {"a set naming a path", [](ContentDir& d) { d.levelSet["levelSet"][1] = "../items"; },
         "levelset.json", "/levelSet/1", "expected a level name"},
        {"an empty set", [](ContentDir& d) { d.levelSet["levelSet"] = ordered_json::array(); },
         "levelset.json", "/levelSet", "expected a non-empty array of level names"},
        {"tutorial index past the set",
         [](ContentDir& d) {
             // The fixture's set has two levels, so valid indexes are 0 and 1. The 0 here is good
             // and the 5 is not, which is why the path ends in /1.
             d.levelSet["tutorialLevels"] = ordered_json::array({0, 5});
         },
         "levelset.json", "/tutorialLevels/1", "expected an index into the level set (0 to 1)"},
        {"negative tutorial index",
         [](ContentDir& d) { d.levelSet["tutorialLevels"] = ordered_json::array({-1}); },
         "levelset.json", "/tutorialLevels/0", "got -1"},
        {"the last level as a tutorial",
         [](ContentDir& d) { d.levelSet["tutorialLevels"] = ordered_json::array({1}); },
         "levelset.json", "/tutorialLevels/0", "the last level of the set cannot be a tutorial"},
        // The level set's star shares.
        {"star shares of a level outside the set",
         [](ContentDir& d) {
             // Shares are keyed by level name, and level_zz is not in the set. Indexing a missing
             // key of a JSON object adds it, so this also works if the document has no stars yet.
             d.levelSet["stars"]["level_zz"] = ordered_json::array({0.8, 0.9});
         },
         "levelset.json", "/stars/level_zz", "expected the name of a level of levelSet"},
        {"one star share",
         [](ContentDir& d) { d.levelSet["stars"]["level_a"] = ordered_json::array({0.8}); },
         "levelset.json", "/stars/level_a", "expected [two, three]"},
        {"a three-star share under the two-star one",
         [](ContentDir& d) {
             // The pair is ordered two stars, then three. Three stars for 0.8 would be easier than
             // two for 0.9, so the second number is the one reported.
             d.levelSet["stars"]["level_a"] = ordered_json::array({0.9, 0.8});
         },
         "levelset.json", "/stars/level_a/1", "at least the two-star share"},
        {"a star share above 1",
         [](ContentDir& d) {
             // Here the path stops at the pair, while the order fault above points at its second
             // number.
             d.levelSet["stars"]["level_b"] = ordered_json::array({0.8, 1.5});
         },
         "levelset.json", "/stars/level_b", "expected shares in [0, 1]"},
        // The level set's chapters.
        {"a first chapter that starts late",
         [](ContentDir& d) {
             // Starting at level 1 would leave level 0 without a chapter.
             d.levelSet["chapters"] = ordered_json::parse(R"([{"name": "A", "firstLevel": 1}])");
         },
         "levelset.json", "/chapters/0/firstLevel", "the first chapter starts the set"},
        {"chapters out of order",
         [](ContentDir& d) {
             // A chapter has to start after the one before it. With the first at 0 and two levels
             // in the set, the second has just one possible start, hence "from 1 to 1".
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0}, {"name": "B", "firstLevel": 0}])");
         },
         "levelset.json", "/chapters/1/firstLevel", "expected a level index from 1 to 1"},
        {"a chapter past the set",
         [](ContentDir& d) {
             // Index 2 equals the number of levels, one past the last valid index.
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0}, {"name": "B", "firstLevel": 2}])");
         },
         "levelset.json", "/chapters/1/firstLevel", "within the set"},
        {"a chapter carpet out of range",
         [](ContentDir& d) {
             d.levelSet["chapters"] =
                 ordered_json::parse(R"([{"name": "A", "firstLevel": 0, "carpet": [0.5, 2, 0]}])");
         },
         "levelset.json", "/chapters/0/carpet/1", "expected a colour part in [0, 1]"},
        {"a chapter light too strong",
         [](ContentDir& d) {
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0, "light": {"intensity": 5}}])");
         },
         "levelset.json", "/chapters/0/light/intensity",
         "expected a light's strength from 0.2 to 2, got 5"},
        {"a chapter room with an unknown decoration",
         [](ContentDir& d) {
             // The message has to list the decorations that are known, so the test looks for one
             // of those names and not for the wrong key, which the path already gives.
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0, "room": {"confetti": true}}])");
         },
         "levelset.json", "/chapters/0/room/confetti", "discoBall"},
        {"a chapter lamp colour that is not a colour",
         [](ContentDir& d) {
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0, "room": {"lamps": "gold"}}])");
         },
         "levelset.json", "/chapters/0/room/lamps", "expected a colour [r, g, b]"},
        {"a chapter groove the music does not know",
         [](ContentDir& d) {
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0, "music": {"groove": "polka"}}])");
         },
         "levelset.json", "/chapters/0/music/groove",
         "expected one of four, disco, halftime, breakbeat, got the string \"polka\""},
        {"a chapter tempo out of range",
         [](ContentDir& d) {
             d.levelSet["chapters"] = ordered_json::parse(
                 R"([{"name": "A", "firstLevel": 0, "music": {"tempo": 300, "key": 2}}])");
         },
         "levelset.json", "/chapters/0/music/tempo", "expected beats a minute from 80 to 160"},
        {"star shares that are not a table",
         [](ContentDir& d) {
             // An array of shares has no level names to tell whose they are, so the table itself
             // is refused before any pair is looked at.
             d.levelSet["stars"] = ordered_json::array({0.8, 0.9});
         },
         "levelset.json", "/stars", "expected an object of level names"},
        // Looks and animators.
        {"a character with an animator lacking Walk",
         [](ContentDir& d) {
             // A reference, so that the erase changes the fixture's document and not a copy.
             auto& transitions = d.items["animators"]["character"]["transitions"];
             // Relies on the fixture listing the transition that provides Walk last. The animator
             // still parses on its own; the fault shows up at the first item that uses it, so the
             // path is /items/0/animator.
             transitions.erase(transitions.size() - 1);
         },
         "items.json", "/items/0/animator", "\"character\" lacks Walk"},
        {"an animator that is not there",
         [](ContentDir& d) { d.items["items"][9]["animator"] = "disco"; }, "items.json",
         "/items/9/animator", "expected the name of an animator of this file"},
        {"a transition to no state",
         [](ContentDir& d) { d.items["animators"]["prop"]["transitions"][0]["to"] = "Jump"; },
         "items.json", "/animators/prop/transitions/0/to", "one of its states, got \"Jump\""},
        {"a transition from no state",
         [](ContentDir& d) { d.items["animators"]["prop"]["transitions"][1]["from"] = "Sleep"; },
         "items.json", "/animators/prop/transitions/1/from", "one of its states, got \"Sleep\""},
        {"an unknown shape", [](ContentDir& d) { d.items["items"][8]["look"]["shape"] = "blob"; },
         "items.json", "/items/8/look/shape", "expected one of figure, box, cylinder, sphere"},
        {"a colour above 1", [](ContentDir& d) { d.items["items"][8]["look"]["accent"][1] = 2; },
         "items.json", "/items/8/look/accent/1", "expected a colour part in [0, 1]"},
        {"an unknown headwear",
         [](ContentDir& d) { d.items["items"][14]["look"]["headwear"] = "tiara"; }, "items.json",
         "/items/14/look/headwear", "expected one of none, crown, cap, got the string \"tiara\""},
        {"a crown on a prop",
         [](ContentDir& d) { d.items["items"][8]["look"]["headwear"] = "crown"; }, "items.json",
         "/items/8/look/headwear", "expected \"none\" on a shape other than \"figure\""},
        // Motions: a kind's lane change, a record's slide.
        {"a lane change that does not step",
         [](ContentDir& d) { d.items["items"][15]["laneChange"]["step"] = 0; }, "items.json",
         "/items/15/laneChange/step", "expected a step sideways in units from 0.2 to 5, got 0"},
        {"a lane change that starts behind the door",
         [](ContentDir& d) { d.items["items"][15]["laneChange"]["ahead"] = -3; }, "items.json",
         "/items/15/laneChange/ahead", "from 1 to 30, got -3"},
        {"a lane change without its seconds",
         [](ContentDir& d) { d.items["items"][15]["laneChange"].erase("seconds"); }, "items.json",
         "/items/15/laneChange", "seconds"},
        {"a lane change given as a number",
         [](ContentDir& d) { d.items["items"][15]["laneChange"] = 2; }, "items.json",
         "/items/15/laneChange", "got the number 2"},
        {"a slide that does not move",
         [&](ContentDir& d) {
             track(d)["data"][0]["slide"] = ordered_json::parse(R"({"amplitude": 0, "period": 4})");
         },
         "level_a.json", "/trackSavedData/data/0/slide/amplitude", "expected an amplitude above 0"},
        {"a slide too fast for a door",
         [&](ContentDir& d) {
             // The error lands on the slide itself, because it is amplitude and period together
             // that make it too fast; neither key is blamed alone.
             track(d)["data"][0]["slide"] = ordered_json::parse(R"({"amplitude": 2, "period": 1})");
         },
         "level_a.json", "/trackSavedData/data/0/slide", "a slide a door can follow, at most 4"},
        {"a slide period too short",
         [&](ContentDir& d) {
             // The tiny amplitude keeps speed out of the matter: 0.05 / 0.1 is 0.5, a quarter of
             // the 2 / 1 in the case above. What is left to refuse is the period, below its
             // minimum of 0.5.
             track(d)["data"][0]["slide"] =
                 ordered_json::parse(R"({"amplitude": 0.05, "period": 0.1})");
         },
         "level_a.json", "/trackSavedData/data/0/slide/period",
         "expected a period in seconds from 0.5 to 60"},
        {"a slide phase past the period",
         [&](ContentDir& d) {
             // A phase of 1.5 is refused although the period is 4, so the phase is not a number of
             // seconds within the period.
             track(d)["data"][0]["slide"] =
                 ordered_json::parse(R"({"amplitude": 1, "period": 4, "phase": 1.5})");
         },
         "level_a.json", "/trackSavedData/data/0/slide/phase", "expected a phase"},
        {"a slide that swings off the track's world",
         [&](ContentDir& d) {
             // 9.5 is inside the limit of 10 by itself, but an amplitude of 1 carries the item to
             // 10.5. The amplitude is reported, not the position.
             track(d)["data"][0]["position"][0] = 9.5;
             track(d)["data"][0]["slide"] = ordered_json::parse(R"({"amplitude": 1, "period": 4})");
         },
         "level_a.json", "/trackSavedData/data/0/slide/amplitude", "to stay within x +-10"},
        {"a slide with an unknown key",
         [&](ContentDir& d) {
             track(d)["data"][0]["slide"] =
                 ordered_json::parse(R"({"amplitude": 1, "period": 4, "speed": 2})");
         },
         "level_a.json", "/trackSavedData/data/0/slide/speed", ""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so one case's damage cannot reach the next.
        ContentDir dir;
        c.change(dir);
        // Cases that edit the documents are saved here, after their change; those that edit files
        // have already written theirs.
        if (!dir.written) dir.Write();

        // Declared before the library, which is built on it, so that it is destroyed after the
        // library.
        AssetRegistry assets;
        ContentLibrary content(assets);
        ContentReport report;
        EXPECT_FALSE(content.Load(dir.Root(), report));
        EXPECT_EQ(content.LevelSet(), nullptr) << "nothing is built from bad content";

        bool found = false;
        // Looks through the whole list because one change can cause several errors. Renaming
        // trackLenght, for one, both removes a required key and adds an unknown one.
        for (const ContentError& error : report.Errors()) {
            const std::string path = error.path.empty() ? "/" : error.path;
            // The reported name includes the directory of this run's fixture, so just its end can
            // be compared.
            if (error.file.ends_with(c.file) && path == c.path &&
                error.message.find(c.expected) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << "wanted " << c.file << ": " << c.path << ": ..." << c.expected
                           << "...\ngot:\n"
                           << report.Text();
    }
}

TEST(ContentValidation, ABrokenLevelOutsideTheSetIsStillReported) {
    ContentDir dir;
    dir.Write();
    // Valid JSON of the wrong type, an array where a level object belongs. It gives one error for
    // the file, not one more for each missing key.
    content_test::WriteText(dir.Root() / "levels" / "level_draft.json", "[]");
    const ContentReport report = ValidateContent(dir.Root());
    // Stops the test when the count is wrong, so the index below never reaches into an empty list.
    ASSERT_EQ(report.Errors().size(), 1u) << report.Text();
    EXPECT_TRUE(report.Errors()[0].file.ends_with("level_draft.json"));
}

TEST(ContentValidation, TheShippedContentIsClean) {
    const ContentReport report = ValidateContent(content_test::ShippedContent());
    EXPECT_TRUE(report.Ok()) << report.Text();
}

// Runs the built program with the given arguments, puts what it prints in output and returns its
// exit code. CLUBDOOR_BINARY must be defined by the build as a string.
int RunClubdoor(const std::string& arguments, std::string& output) {
    return content_test::RunCommand(std::string(CLUBDOOR_BINARY) + " " + arguments, output);
}

// Pins the exit codes that scripts can depend on: 0 for clean content, 3 for content with errors
// and 2 for a wrong command line.
TEST(ContentValidation, TheValidateModeReportsAndExits) {
    std::string clean;
    EXPECT_EQ(RunClubdoor("--validate", clean), 0) << clean;
    // The count is part of the expected text, so adding or removing an item kind means changing
    // this line.
    EXPECT_NE(clean.find("is clean: 16 item kinds"), std::string::npos) << clean;

    ContentDir dir;
    // Index 1 is the last level of the two-level set, which cannot be a tutorial, so tutorial
    // indexes must stay below it.
    dir.levelSet["tutorialLevels"] = ordered_json::array({1});
    // The expected place, 7:5, depends on how this lays out the file: the index is nested two deep
    // at 2 spaces a step, so it follows 4 spaces and starts in column 5.
    dir.Write();
    std::string bad;
    EXPECT_EQ(RunClubdoor("--validate --content " + dir.Root().string(), bad), 3) << bad;
    // The fixture writes levelset.json indented by 2: the index is on line 7.
    EXPECT_NE(bad.find("levelset.json:7:5: error: /tutorialLevels/0: expected an index below"),
              std::string::npos)
        << bad;

    std::string usage;
    // The option lacks its directory, which is a usage fault and not a content fault.
    EXPECT_EQ(RunClubdoor("--validate --content", usage), 2) << usage;
}

TEST(ContentLibrary, BuildsTheLevelSetFromTheFiles) {
    ContentDir dir;
    dir.Write();
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    // Has to be an assertion that stops the test, since the level set used below is null after a
    // failed load.
    ASSERT_TRUE(content.Load(dir.Root(), report)) << report.Text();

    ASSERT_EQ(content.LevelSet()->Count(), 2);
    EXPECT_EQ(content.TutorialLevels()->Items(), std::vector<int>{0});
    // Loading also registers what it builds in the registry under a name, and the lookup gives the
    // very object the library holds. Coolness values are registered one per kind, as "coolness/"
    // and the kind's name.
    EXPECT_EQ(assets.Find<ObjectList>("levelSet"), content.LevelSet());
    EXPECT_EQ(assets.Find<ConstInt>("coolness/Beer")->Value(), dir.CoolnessOf("Beer"));

    LevelSavedData* record = content.TrackRecord("level_a");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->currentScriptUsage, ScriptUsage::Track);
    EXPECT_FLOAT_EQ(record->trackLenght, 40.0f);
    ASSERT_EQ(record->data.size(), 3u);
    EXPECT_EQ(record->data[2].type, ItemType::Beer);
    EXPECT_EQ(record->data[2].scale, glm::vec3(2.0f));
    // The constructor takes w first, so this is y = 1 with the rest 0, a half turn about the
    // vertical axis, written [0, 1, 0, 0] in the file. Reading the file as w first would turn it
    // about x.
    EXPECT_EQ(record->data[0].rotation, glm::quat(0.0f, 0.0f, 1.0f, 0.0f));  // file order x y z w

    testing_support::TestWorld test;
    platform::SceneObject& level = test.scene().Instantiate(*content.LevelSet()->Get(0).Template());
    EXPECT_EQ(level.Name(), "level_a");
    const LevelData* data = level.GetComponent<LevelData>();
    ASSERT_NE(data, nullptr);
    // Compares pointers: the level refers to the library's own record and has no copy, so the
    // record must outlive the levels made from it.
    EXPECT_EQ(data->trackSavedData, record);
    EXPECT_EQ(data->roomPrefab, nullptr);  // no room templates known yet
}

TEST(ContentLibrary, ALevelCarriesTheStarSharesOfTheSet) {
    ContentDir dir;
    // 0.75 lies above the default filterWin of 0.7, so these shares also satisfy the rule tested
    // at the end.
    dir.levelSet["stars"]["level_b"] = ordered_json::array({0.75, 0.8});
    dir.Write();
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    ASSERT_TRUE(content.Load(dir.Root(), report)) << report.Text();

    testing_support::TestWorld test;
    const auto* a =
        test.scene().Instantiate(*content.LevelSet()->Get(0).Template()).GetComponent<LevelData>();
    const auto* b =
        test.scene().Instantiate(*content.LevelSet()->Get(1).Template()).GetComponent<LevelData>();
    EXPECT_FALSE(a->stars.has_value()) << "a level the set names no shares for";
    // Checked before the shares are read, since reading through an empty optional is undefined.
    ASSERT_TRUE(b->stars.has_value());
    EXPECT_FLOAT_EQ(b->stars->two, 0.75f);
    EXPECT_FLOAT_EQ(b->stars->three, 0.8f);
    EXPECT_EQ(a->look.carpet, ChapterLook{}.carpet) << "no chapters: the first chapter's look";

    // A second star cannot ask for less than a win (the tuning's filterWin, 0.7 by default).
    dir.levelSet["stars"]["level_b"] = ordered_json::array({0.6, 0.8});
    dir.Write();
    // An empty object sets nothing, so filterWin keeps its default of 0.7 and the share of 0.6
    // falls short of it.
    content_test::WriteText(dir.Root() / "tuning.json", "{}");
    AssetRegistry again;
    ContentReport faults;
    // The result is not checked here; the test looks for the one error in the report, with its
    // line and column.
    LoadContent(dir.Root(), again, faults);
    EXPECT_NE(faults.Text().find(":11:7: error: /stars/level_b/0: expected a two-star share of at "
                                 "least filterWin"),
              std::string::npos)
        << faults.Text();
}

TEST(ContentLibrary, EachLevelLooksAsItsChapter) {
    ContentDir dir;
    // A chapter runs from its firstLevel up to the next chapter's start. With two levels, level 0
    // belongs to Red and level 1 to Blue.
    dir.levelSet["chapters"] = ordered_json::parse(R"([
        {"name": "Red", "firstLevel": 0},
        {"name": "Blue", "firstLevel": 1, "carpet": [0.1, 0.2, 0.9], "walls": [0.5, 0.5, 1]}])");
    dir.Write();
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    ASSERT_TRUE(content.Load(dir.Root(), report)) << report.Text();
    ASSERT_EQ(content.Chapters().size(), 2u);
    EXPECT_EQ(content.Chapters()[1].name, "Blue");

    testing_support::TestWorld test;
    // Makes a new level object on each call and returns its look by value, so the results do not
    // depend on one another.
    auto lookOf = [&](int index) {
        return test.scene()
            .Instantiate(*content.LevelSet()->Get(index).Template())
            .GetComponent<LevelData>()
            ->look;
    };
    // Red names no colours, so it takes the defaults of ChapterLook.
    EXPECT_EQ(lookOf(0).carpet, ChapterLook{}.carpet);
    EXPECT_EQ(lookOf(1).carpet, glm::vec3(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(lookOf(1).walls, glm::vec3(0.5f, 0.5f, 1.0f));
}

TEST(ContentLibrary, AChapterGivesItsLightRoomMusicAndPlaceAndKeepsTheRestAsTheFirst) {
    ContentDir dir;
    dir.levelSet["chapters"] = ordered_json::parse(R"([
        {"name": "Red", "firstLevel": 0},
        {"name": "Blue", "firstLevel": 1,
         "light": {"color": [0.8, 0.9, 1], "intensity": 1.5},
         "room": {"neon": [0.2, 0.4, 1], "discoBall": true, "lamps": [1, 0.5, 0]},
         "music": {"tempo": 90, "key": -3, "groove": "halftime"}}])");
    dir.Write();
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    ASSERT_TRUE(content.Load(dir.Root(), report)) << report.Text();
    testing_support::TestWorld test;
    // Returns a reference into a scene object, valid as long as the scene keeps that object. Both
    // levels therefore stay in the test's scene until the end.
    auto dataOf = [&](int index) -> const LevelData& {
        return *test.scene()
                    .Instantiate(*content.LevelSet()->Get(index).Template())
                    .GetComponent<LevelData>();
    };
    const LevelData& first = dataOf(0);
    const LevelData& second = dataOf(1);
    // The first chapter names nothing: today's look and the loop as it was.
    EXPECT_EQ(first.look.light.color, ChapterLight{}.color);
    EXPECT_EQ(first.look.light.fog, ChapterLight{}.fog);
    EXPECT_FALSE(first.look.room.discoBall);
    EXPECT_FALSE(first.look.room.lamps.has_value());
    EXPECT_EQ(first.look.music, MusicStyle{});
    ASSERT_TRUE(first.chapter.has_value());
    EXPECT_EQ(first.chapter->index, 0);
    // True for both levels, since each is where its chapter starts. The flag marks a chapter's
    // opening level, not the chapter with index 0.
    EXPECT_TRUE(first.chapter->first);

    EXPECT_EQ(second.look.light.color, glm::vec3(0.8f, 0.9f, 1.0f));
    EXPECT_FLOAT_EQ(second.look.light.intensity, 1.5f);
    EXPECT_EQ(second.look.light.fog, ChapterLight{}.fog) << "a key left out keeps the first's";
    EXPECT_EQ(second.look.room.neon, glm::vec3(0.2f, 0.4f, 1.0f));
    // The chapter sets neon but not neonLow, so defaults are filled in key by key and not for the
    // room as a whole.
    EXPECT_EQ(second.look.room.neonLow, ChapterRoom{}.neonLow);
    EXPECT_TRUE(second.look.room.discoBall);
    // An empty optional never equals a value, so this also proves that the lamps are set.
    EXPECT_EQ(second.look.room.lamps, glm::vec3(1.0f, 0.5f, 0.0f));
    // The file gives beats per minute and the style holds beats per second: 90 / 60 = 1.5.
    EXPECT_FLOAT_EQ(second.look.music.beatsPerSecond, 1.5f);
    EXPECT_EQ(second.look.music.key, -3);
    EXPECT_EQ(second.look.music.groove, MusicGroove::HalfTime);
    ASSERT_TRUE(second.chapter.has_value());
    EXPECT_EQ(second.chapter->index, 1);
    EXPECT_EQ(second.chapter->name, "Blue");
    EXPECT_TRUE(second.chapter->first);
}

// With no room templates registered, as in the tests above, a level may name any room and its
// roomPrefab stays null. One registered room is enough for names to be checked.
TEST(ContentLibrary, LevelsNameKnownRoomsOnceThereAreAny) {
    ContentDir dir;
    dir.levelB["roomPrefab"] = "room_large";
    dir.Write();
    const auto room = platform::MakeTemplate("room_basic", nullptr);
    AssetRegistry assets;
    ContentLibrary content(assets);
    // Must come before Load, which is when the levels' room names are looked up.
    content.AddRoomTemplate(room);
    ContentReport report;
    EXPECT_FALSE(content.Load(dir.Root(), report));
    // Exactly one error, because level_a names room_basic, which is known, and level_b alone names
    // room_large.
    ASSERT_EQ(report.Errors().size(), 1u) << report.Text();
    EXPECT_EQ(report.Errors()[0].path, "/roomPrefab");

    dir.levelB["roomPrefab"] = "room_basic";
    dir.Write();
    AssetRegistry again;
    ContentLibrary fixed(again);
    fixed.AddRoomTemplate(room);
    ContentReport clean;
    ASSERT_TRUE(fixed.Load(dir.Root(), clean)) << clean.Text();
    testing_support::TestWorld test;
    platform::SceneObject& level = test.scene().Instantiate(*fixed.LevelTemplate("level_b"));
    // The level points at the registered template itself, not at a new one of the same name.
    EXPECT_EQ(level.GetComponent<LevelData>()->roomPrefab, room);
}

TEST(ContentLibrary, ALevelWithMoreItemsThanItsRoomHasPlacesLoadsWithAWarning) {
    // level_a has three items; level_b one.
    for (const auto& [places, warned] :
         {std::pair{std::size_t{2}, true}, {std::size_t{3}, false}}) {
        // Three items against two places warn, and three against three do not: a room filled
        // exactly is fine.
        SCOPED_TRACE(places);
        ContentDir dir;
        dir.Write();
        AssetRegistry assets;
        ContentLibrary content(assets);
        content.AddRoomTemplate(platform::MakeTemplate("room_basic", nullptr), places);
        ContentReport report;
        // A warning leaves the load successful, unlike an error.
        EXPECT_TRUE(content.Load(dir.Root(), report)) << report.Text();
        EXPECT_NE(content.LevelSet(), nullptr);
        if (!warned) {
            EXPECT_TRUE(report.Warnings().empty()) << report.Text();
            continue;
        }
        ASSERT_EQ(report.Warnings().size(), 1u) << report.Text();
        // Comparing the whole text also shows that level_b, with its single item, adds no line of
        // its own.
        EXPECT_EQ(report.Text(),
                  (dir.Root() / "levels" / "level_a.json").string() +
                      ":1:1: warning: /trackSavedData/data: level \"level_a\" has 3 items but room "
                      "\"room_basic\" has 2 places; once it is full, items that enter the door "
                      "stay outside\n");
    }
}

}  // namespace
