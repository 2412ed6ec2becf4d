// Content as a hostile user would make it: files that are not files, files too big, names no
// file can have, numbers that trap the player, and faults hidden behind other faults. Every
// case is a fault naming the entry, reported in the process and by the game itself with exit
// status 3, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "level_content/content_loading.h"

namespace {

using content_test::ContentDir;
using content_test::ordered_json;
using content_test::ShippedContent;
using content_test::WriteText;
namespace fs = std::filesystem;

/// One fault a case must produce: the end of the file's name, the JSON pointer and a part of
/// the message.
struct Fault {
    // Compared with ends_with, so the name matches whatever temporary folder the case ran in.
    const char* file;
    // Compared whole. "/" stands for the document itself, which the report may also give as an
    // empty path.
    const char* path;
    // Looked for anywhere in the message, so a case quotes only the words that matter to it.
    const char* message;
};

// One way to spoil a sound content folder. Each listed fault must be reported; further ones do not
// fail the case, since a single change can break several rules.
struct Case {
    const char* name;
    /// Changes the content folder after the fixture wrote it.
    std::function<void(ContentDir&)> change;
    std::vector<Fault> faults;
};

// The fixture's documents with the shipped tuning and rooms: a whole content folder, as the
// game loads it.
void WriteWhole(ContentDir& dir) {
    // Leaves a folder without faults, so whatever a case reports comes from its own change. The
    // copy needs a folder that has no "rooms" yet, which holds for a fresh ContentDir.
    dir.Write();
    WriteText(dir.Root() / "tuning.json", content_test::ReadText(ShippedContent() / "tuning.json"));
    fs::copy(ShippedContent() / "rooms", dir.Root() / "rooms");
}

// The reference points into levelA. An ordered_json object keeps its members in a vector, so
// adding a top-level key can move them: call this again afterwards instead of keeping the result.
ordered_json& Track(ContentDir& dir) {
    return dir.levelA["trackSavedData"];
}

// Changes to the documents, written again afterwards.
std::function<void(ContentDir&)> Documents(std::function<void(ContentDir&)> change) {
    // The change is captured by value because the returned function runs long after this call.
    // Write() then replaces the four documents and leaves tuning.json and the rooms as they are.
    return [change](ContentDir& dir) {
        change(dir);
        dir.Write();
    };
}

// Replaces a whole file with literal text, for content the JSON library would not write itself,
// such as repeated keys. The name is kept as a pointer, so pass a string literal.
std::function<void(ContentDir&)> Raw(const char* file, std::string text) {
    return [file, text](ContentDir& dir) { WriteText(dir.Root() / file, text); };
}

std::function<void(ContentDir&)> SymlinkTo(const char* file, fs::path target) {
    return [file, target](ContentDir& dir) {
        // Creating a link fails where a file exists, so the old one goes first. Removing a missing
        // file is no error, which lets the same helper add level_c.json and replace items.json.
        fs::remove(dir.Root() / file);
        fs::create_symlink(target, dir.Root() / file);
    };
}

// Opening a FIFO for reading normally blocks until something writes to it, and nothing here does.
// A loader must therefore look at the kind of file before it opens it.
std::function<void(ContentDir&)> Fifo(const char* file) {
    return [file](ContentDir& dir) {
        fs::remove(dir.Root() / file);
        // ASSERT_EQ returns from this lambda only; the test that called it carries on with the
        // case, marked as failed.
        ASSERT_EQ(::mkfifo((dir.Root() / file).c_str(), 0644), 0);
    };
}

std::function<void(ContentDir&)> Folder(const char* file) {
    return [file](ContentDir& dir) {
        fs::remove(dir.Root() / file);
        fs::create_directory(dir.Root() / file);
        // The folder holds a JSON file, so it is not passed over for being empty.
        WriteText(dir.Root() / file / "inside.json", "{}");
    };
}

// A level with the fixture's items, at a track length.
std::function<void(ContentDir&)> TrackLength(double length) {
    // The items stay at z 15, 20 and 25, so a very short track also ends before them. Only the
    // fault on the length itself is asked for.
    return Documents([length](ContentDir& d) { Track(d)["trackLenght"] = length; });
}

// The level as sound JSON on one line, for cases where the size or the name of the file is at
// fault and not its text.
std::string LevelText(ContentDir& dir) {
    return dir.levelA.dump();
}

std::vector<Case> Cases() {
    // Records 0, 1 and 2 are MaleCool1, MaleLame1 and Beer. The cases capture this lambda by copy,
    // as they run after Cases() has returned.
    const auto record = [](ContentDir& d, int i) -> ordered_json& { return Track(d)["data"][i]; };
    std::vector<Case> cases = {
        // Entries that are not regular files inside the folder.
        {"a level linked to /dev/zero",
         SymlinkTo("levels/level_c.json", "/dev/zero"),
         {{"level_c.json", "/",
           "expected a file inside the content folder; it leads to /dev/zero"}}},
        {"a level that is a directory",
         Folder("levels/level_c.json"),
         {{"level_c.json", "/", "expected a regular file; it is a directory"}}},
        {"a level that is a FIFO",
         Fifo("levels/level_c.json"),
         {{"level_c.json", "/", "expected a regular file; it is a FIFO"}}},
        {"a level of the set replaced by a directory",
         Folder("levels/level_b.json"),
         {{"level_b.json", "/", "it is a directory"}}},
        {"a level linked out of the content folder",
         [](ContentDir& d) {
             // A file beside the content folder, named after it so that runs do not collide:
             // /tmp/abc gives /tmp/abc-out.json.
             const fs::path outside =
                 d.Root().parent_path() / (d.Root().filename().string() + "-out.json");
             // The text is a sound level, so only where the link leads can be at fault.
             WriteText(outside, d.levelB.dump());
             fs::remove(d.Root() / "levels" / "level_b.json");
             fs::create_symlink(outside, d.Root() / "levels" / "level_b.json");
         },
         {{"level_b.json", "/", "expected a file inside the content folder"}}},
        {"items.json linked to /dev/zero",
         SymlinkTo("items.json", "/dev/zero"),
         {{"items.json", "/", "inside the content folder"}}},
        {"items.json a FIFO", Fifo("items.json"), {{"items.json", "/", "it is a FIFO"}}},
        {"tuning.json a FIFO", Fifo("tuning.json"), {{"tuning.json", "/", "it is a FIFO"}}},
        {"levelset.json a directory",
         Folder("levelset.json"),
         {{"levelset.json", "/", "it is a directory"}}},
        {"a room file a FIFO",
         Fifo("rooms/room_extra.json"),
         {{"room_extra.json", "/", "it is a FIFO"}}},
        {"levels/ a file, not a folder",
         [](ContentDir& d) {
             // The folder already holds two levels, and a plain remove fails on a folder that is
             // not empty.
             fs::remove_all(d.Root() / "levels");
             WriteText(d.Root() / "levels", "not a folder");
         },
         {{"levels", "/", "expected a readable folder"}}},
        // Size caps.
        {"a level file over its cap",
         [](ContentDir& d) {
             // The added spaces alone make 1048576 bytes, exactly the cap, and the level's own
             // text takes the file over it. Trailing spaces are valid JSON, so size is the only
             // fault.
             WriteText(d.Root() / "levels" / "level_a.json",
                       LevelText(d) + std::string(1024 * 1024, ' '));
         },
         {{"level_a.json", "/", "expected a file of at most 1048576 bytes"}}},
        {"items.json over its cap",
         Raw("items.json", std::string(256 * 1024 + 1, ' ')),
         {{"items.json", "/", "at most 262144 bytes"}}},
        {"nesting deeper than the parser allows",
         Raw("levels/level_a.json", std::string(100, '[') + std::string(100, ']')),
         {{"level_a.json", "/", "expected JSON nested at most 32 deep"}}},
        // Names.
        {"a set naming a level with a NUL",
         Documents(
             [](ContentDir& d) { d.levelSet["levelSet"].push_back(std::string("level_a\0x", 9)); }),
         {{"levelset.json", "/levelSet/2", "\"level_a\\u0000x\": it holds a control character"}}},
        {"a set naming a 300-character level",
         Documents([](ContentDir& d) { d.levelSet["levelSet"].push_back(std::string(300, 'a')); }),
         {{"levelset.json", "/levelSet/2", "it is longer than 64 bytes"}}},
        {"a level file named with a newline",
         [](ContentDir& d) { WriteText(d.Root() / "levels" / "bad\nname.json", LevelText(d)); },
         {{"name.json", "/", "it holds a control character"}}},
        {"a room name with a NUL",
         Raw("rooms/room_extra.json", R"({"name": "r\u0000", "places": [[0,0,0]],
              "wall": {"position": [0,0,0], "size": [1,1,1]}, "endPosition": [0,0,0]})"),
         {{"room_extra.json", "/name", "without control characters, got \"r\\u0000\""}}},
        // Numbers that trap the player or overflow.
        {"a coolness at the top of 32 bits",
         // With the total a 32-bit sum would wrap to, the level would look sound.
         Documents([](ContentDir& d) {
             d.items["items"][0]["coolness"] = 2147483647;
             // The LL suffix keeps this sum in 64 bits. If Beer's coolness were 1, the true total
             // of 2147483648 would be stored as -2147483648, just what a wrapped 32-bit sum gives.
             Track(d)["totalCoolness"] = 2147483647LL + d.CoolnessOf("Beer") - 4294967296LL;
         }),
         {{"items.json", "/items/0/coolness", "from -1000 to 1000, got 2147483647"}}},
        {"a track of 0.001",
         TrackLength(0.001),
         {{"level_a.json", "/trackSavedData/trackLenght", "a track length from 10 to 1000"}}},
        {"a track of 1",
         TrackLength(1),
         {{"level_a.json", "/trackSavedData/trackLenght", "from 10"}}},
        {"a track of 2",
         TrackLength(2),
         {{"level_a.json", "/trackSavedData/trackLenght", "from 10"}}},
        {"a track of 3e38",
         TrackLength(3e38),
         {{"level_a.json", "/trackSavedData/trackLenght", "to 1000"}}},
        {"a door that stands",
         Raw("tuning.json", R"({"doorSpeed": 0})"),
         {{"tuning.json", "/doorSpeed", "from 0.5 to 50, got 0"}}},
        {"a level without a cool item",
         Documents([](ContentDir& d) {
             auto& data = Track(d)["data"];
             // Removes the cool character, then the Beer that is now last, leaving the lame one.
             // Erasing invalidates iterators, so begin() and end() are asked for anew each time.
             data.erase(data.begin());
             data.erase(data.end() - 1);
             // Matches what is left, so the complaint is about a total of 0 and not about a wrong
             // sum.
             Track(d)["totalCoolness"] = 0;
         }),
         {{"level_a.json", "/trackSavedData/totalCoolness", "expected a total above 0"}}},
        {"a zero scale",
         Documents([=](ContentDir& d) { record(d, 2)["scale"][1] = 0; }),
         {{"level_a.json", "/trackSavedData/data/2/scale/1", "expected a scale other than 0"}}},
        {"a mirrored scale too large",
         Documents([=](ContentDir& d) { record(d, 2)["scale"][0] = -11; }),
         {{"level_a.json", "/trackSavedData/data/2/scale/0", "within +-10 (negative mirrors)"}}},
        {"a position of 1e38",
         Documents([=](ContentDir& d) { record(d, 0)["position"][0] = 1e38; }),
         {{"level_a.json", "/trackSavedData/data/0/position/0", "an x within +-10"}}},
        {"an item past the track's end",
         Documents([=](ContentDir& d) { record(d, 1)["position"][2] = 41; }),
         {{"level_a.json", "/trackSavedData/data/1/position/2", "from 0 to its length 40"}}},
        {"more items than a phone runs",
         Documents([=](ContentDir& d) {
             auto& data = Track(d)["data"];
             // A copy, not a reference: push_back may move the array's elements while it grows.
             const ordered_json beer = data[2];
             while (data.size() <= 512) data.push_back(beer);
             // The loop stops at 513 records, one over the limit. Two are the characters, and the
             // lame one adds nothing, so 511 Beers count and the total stays right.
             Track(d)["totalCoolness"] = d.CoolnessOf("MaleCool1") +
                                         d.CoolnessOf("Beer") * static_cast<int>(data.size() - 2);
         }),
         {{"level_a.json", "/trackSavedData/data", "expected at most 512"}}},
        {"a tutorial text of 201 bytes",
         Documents([](ContentDir& d) {
             // The inner braces become an object because each entry is a pair starting with a
             // string; array() around them makes a list of one stop. The text is one byte over the
             // limit.
             d.levelA["tutorialStops"] =
                 ordered_json::array({{{"z", 10}, {"text", std::string(201, 't')}}});
         }),
         {{"level_a.json", "/tutorialStops/0/text", "at most 200 bytes, got one of 201"}}},
        {"a tutorial text holding a NUL",
         Documents([](ContentDir& d) {
             // The length of 10 is given because a string built from the bare literal would end at
             // the NUL, after "Drag".
             d.levelA["tutorialStops"] =
                 ordered_json::array({{{"z", 10}, {"text", std::string("Drag\0 left", 10)}}});
         }),
         {{"level_a.json", "/tutorialStops/0/text", "without a NUL character"}}},
        {"a tutorial stop behind the end trigger",
         Documents([](ContentDir& d) {
             // On the track of 40 but past the end trigger at 38, so a check against the length
             // alone would let it through.
             d.levelA["tutorialStops"] = ordered_json::array({{{"z", 39}, {"text", "Drag"}}});
         }),
         {{"level_a.json", "/tutorialStops/0/z", "before the end trigger (38)"}}},
        // Faults that hid others.
        {"a duplicate key",
         Raw("levels/level_b.json", R"({"roomPrefab": "room_basic", "roomPrefab": "room_basic",
              "trackSavedData": {"currentScriptUsage": "Track", "trackLenght": 30, "trackLenght": 30,
              "totalCoolness": 1, "data": [{"type": "Beer", "position": [0,0,20],
              "rotation": [0,0,0,1], "scale": [1,1,1], "scale": [1,1,1]}]}})"),
         {{"level_b.json", "/roomPrefab",
           "expected each key once in an object, got \"roomPrefab\""},
          {"level_b.json", "/trackSavedData/trackLenght", "once"},
          {"level_b.json", "/trackSavedData/data/0/scale", "once"}}},
        {"an unknown top-level key beside other faults",
         Documents([=](ContentDir& d) {
             // The documents spell the real key "trackLenght", inside trackSavedData, so this one
             // is unknown. All three faults must appear: finding one may not end the check of the
             // file.
             d.levelA["trackLength"] = 40;
             record(d, 0)["type"] = "Dog";
             Track(d)["trackLenght"] = 5;
         }),
         {{"level_a.json", "/trackLength", "unknown key"},
          {"level_a.json", "/trackSavedData/trackLenght", "from 10"},
          {"level_a.json", "/trackSavedData/data/0/type", "expected an item kind"}}},
        {"a tutorial level listed twice",
         Documents([](ContentDir& d) {
             // The fault belongs to the repetition at index 1, not to the first use.
             d.levelSet["tutorialLevels"] = ordered_json::array({0, 0});
         }),
         {{"levelset.json", "/tutorialLevels/1",
           "expected each tutorial index once, got 0 again"}}},
        {"two room files of one name",
         [](ContentDir& d) {
             // The file names differ but the "name" inside is the same, and that is what must be
             // unique. The fault is expected on the copy.
             fs::copy_file(d.Root() / "rooms" / "room_basic.json",
                           d.Root() / "rooms" / "room_zz.json");
         },
         {{"room_zz.json", "/name", "a room name used once, got \"room_basic\""}}},
        {"every fault of a room file",
         Raw("rooms/room_extra.json", R"({"places": [[0,0,1e9]], "wall": {"position": [0,0,0],
              "size": [0,1,1]}, "endPosition": [0,"x",0]})"),
         {{"room_extra.json", "/places/0/2", "within +-100"},
          {"room_extra.json", "/wall/size/0", "a positive number"},
          {"room_extra.json", "/endPosition/1", "expected a number"}}},
    };
    return cases;
}

// What a failed case prints as wanted; the dots show that the message is only a part.
std::string Shown(const Fault& fault) {
    return std::string(fault.file) + ": " + fault.path + ": ..." + fault.message + "...";
}

// One error must match in file, path and message together; parts spread over several errors do not
// count.
bool Reported(const ContentReport& report, const Fault& fault) {
    for (const ContentError& error : report.Errors())
        if (error.file.ends_with(fault.file) &&
            (error.path.empty() ? "/" : error.path) == fault.path &&
            error.message.find(fault.message) != std::string::npos)
            return true;
    return false;
}

// Returns the exit status and fills output with what the command printed. The arguments are joined
// into one command line, so callers quote paths themselves. The 124 of a stopped command equals
// neither status the tests expect, so a hang fails them.
int RunClubdoor(const std::string& arguments, std::string& output) {
    // A hang would be a fault too: the command is stopped after 60 seconds (exit 124).
    return content_test::RunCommand("timeout 60 " + std::string(CLUBDOOR_BINARY) + " " + arguments,
                                    output);
}

TEST(HostileContent, EveryCaseIsAFaultNamingTheEntry) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no change carries over into the next.
        ContentDir dir;
        WriteWhole(dir);
        c.change(dir);

        AssetRegistry assets;
        ContentReport report;
        LoadContent(dir.Root(), assets, report);
        EXPECT_FALSE(report.Ok());
        for (const Fault& fault : c.faults)
            EXPECT_TRUE(Reported(report, fault)) << "wanted " << Shown(fault) << "\ngot:\n"
                                                 << report.Text();
    }
}

// The same cases through the game: the report on the output and exit status 3, from
// --validate and from starting a run.
TEST(HostileContent, TheGameRefusesEveryCaseWithExitStatus3) {
    const testing_support::TempDir prefs;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ContentDir dir;
        WriteWhole(dir);
        c.change(dir);
        const std::string content = "--content '" + dir.Root().string() + "'";

        std::string validated;
        EXPECT_EQ(RunClubdoor("--validate " + content, validated), 3) << validated;
        for (const Fault& fault : c.faults) {
            // The colons on both sides make this match a whole path: "/trackSavedData" would not
            // be found inside a longer one. File names are left to the test in the process.
            const std::string line = std::string(": ") + fault.path + ": ";
            EXPECT_NE(validated.find(line), std::string::npos) << validated;
            EXPECT_NE(validated.find(fault.message), std::string::npos) << validated;
        }
        EXPECT_NE(validated.find(" error"), std::string::npos) << "the report's last line";

        // The same folder without --validate: starting a run must refuse it with the same status.
        std::string played;
        EXPECT_EQ(
            RunClubdoor("--headless --levels 1 --prefs " + prefs.File("p.json") + " " + content,
                        played),
            3)
            << played;
    }
}

TEST(HostileContent, AnUnreadableLevelsFolderIsAFault) {
    // Permission bits do not stop root, so the folder would stay readable and no fault would
    // arise.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    ContentDir dir;
    WriteWhole(dir);
    // The mode is restored right after loading, before the expectation, so the temporary folder
    // can be emptied even if the check fails.
    ASSERT_EQ(::chmod((dir.Root() / "levels").c_str(), 0), 0);
    AssetRegistry assets;
    ContentReport report;
    LoadContent(dir.Root(), assets, report);
    ::chmod((dir.Root() / "levels").c_str(), 0755);
    EXPECT_TRUE(Reported(report, {"levels", "/", "expected a readable folder"})) << report.Text();
}

TEST(HostileContent, ManyFaultsOfOneFileAreCountedPastTheListedOnes) {
    ContentDir dir;
    auto& data = Track(dir)["data"];
    // Copied, because growing the array may move the element it came from.
    const ordered_json item = data[0];
    while (data.size() < 150) data.push_back(item);
    // One fault for each of the 150 records.
    for (auto& record : data) record["type"] = "Dog";
    dir.Write();
    const ContentReport report = ValidateContent(dir.Root());
    // 100 listed faults and one closing line that counts the other 150 - 100 = 50. The exact size
    // also shows that leaving out tuning.json and the rooms adds no fault here.
    ASSERT_EQ(report.Errors().size(), 101u);
    EXPECT_EQ(report.Errors().back().message, "and 50 more faults not listed");
}

}  // namespace

namespace {

// What a designer writes that the game plays as it is: a mirrored prop, a character that stands
// still without an animator, and a level bringing more items than its room has places (the
// room fills, and the rest stay outside). Only the last is worth a warning.
TEST(DesignerContent, PlaysWhatTheRulesOfPlayAllowAndWarnsOfAFullRoom) {
    struct Designed {
        const char* name;
        std::function<void(ContentDir&)> change;
        const char* warning;  // part of the one warning, or nullptr for none
    };
    const std::vector<Designed> cases = {
        {"a mirrored prop", Documents([](ContentDir& d) {
             // Negative factors mirror the prop and are allowed within the limit of 10; only a
             // factor of 0 or one beyond the limit is refused.
             Track(d)["data"][2]["scale"] = ordered_json::array({-1, 1, -2});
         }),
         nullptr},
        {"a character without an animator",
         Documents([](ContentDir& d) { d.items["items"][0].erase("animator"); }), nullptr},
        {"a level with one item more than its room has places", Documents([](ContentDir& d) {
             auto& data = Track(d)["data"];
             const ordered_json beer = data[2];
             while (data.size() < 101) data.push_back(beer);
             // 101 records less the two characters leave 99 Beers. With the total right, the full
             // room is all there is to report.
             Track(d)["totalCoolness"] = d.CoolnessOf("MaleCool1") +
                                         d.CoolnessOf("Beer") * static_cast<int>(data.size() - 2);
         }),
         "level \"level_a\" has 101 items but room \"room_basic\" has 100 places"},
    };
    const testing_support::TempDir prefs;
    for (const Designed& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDir dir;
        WriteWhole(dir);
        c.change(dir);

        AssetRegistry assets;
        ContentReport report;
        LoadContent(dir.Root(), assets, report);
        EXPECT_TRUE(report.Ok()) << report.Text();
        if (c.warning) {
            // Stops the test here if there is no warning, since the next lines read the first one.
            ASSERT_EQ(report.Warnings().size(), 1u) << report.Text();
            EXPECT_TRUE(report.Warnings()[0].file.ends_with("level_a.json"));
            EXPECT_EQ(report.Warnings()[0].path, "/trackSavedData/data");
            EXPECT_NE(report.Warnings()[0].message.find(c.warning), std::string::npos)
                << report.Text();
        } else {
            EXPECT_TRUE(report.Warnings().empty()) << report.Text();
        }

        const std::string content = "--content '" + dir.Root().string() + "'";
        std::string validated;
        // A warning does not change the exit status, and the "is clean" line is printed with or
        // without one.
        EXPECT_EQ(RunClubdoor("--validate " + content, validated), 0) << validated;
        EXPECT_NE(validated.find("is clean"), std::string::npos) << validated;
        // Compares two yes-or-no answers: a warning is printed exactly when the case expects one.
        EXPECT_EQ(validated.find("warning: ") != std::string::npos, c.warning != nullptr)
            << validated;
        std::string played;
        // The preferences file is numbered by the case's place in the list, p0.json to p2.json, so
        // no run starts from what another saved. This works because c refers to the element
        // itself, not to a copy.
        EXPECT_EQ(RunClubdoor("--headless --autoplay --levels 1 --prefs " +
                                  prefs.File("p" + std::to_string(&c - cases.data()) + ".json") +
                                  " " + content,
                              played),
                  0)
            << played;
        // The space after the 1 keeps a count such as 10 from matching.
        EXPECT_NE(played.find("levels=1 "), std::string::npos) << played;
    }
}

}  // namespace
