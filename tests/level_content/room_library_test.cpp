/*
 * Checks how room JSON becomes records, and how a record becomes a template that can be put into a
 * scene. Parse works on a text, ReadFile on one file and LoadFolder on a directory; faults come
 * back as a list of errors carrying file, path and expected text, which the tests compare. Some
 * tests read the rooms shipped in the source tree, so editing those assets can fail them, while
 * others use short JSON texts or a temporary folder.
 */
#include "level_content/room_library.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "level_content/content_library.h"
#include "level_content/content_report.h"
#include "level_content/room.h"
#include "level_content/room_scene_animation.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

const std::filesystem::path kRooms = std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets/rooms";

// The tests below assert these numbers and the name "tiny" directly, so a change here has to be
// followed there. The small wall has no colour while the end wall has one, which also shows that
// "color" may be left out.
const char* kSmallRoom = R"({
  "name": "tiny",
  "places": [[-1, 0, 0.5], [-1, 0, -0.5]],
  "smallWalls": [{"name": "Left", "position": [0, 0, 1], "size": [2, 0.5, 0.1]}],
  "wall": {"position": [-2, 1, 0], "size": [0.1, 2, 2], "color": [1, 0, 0, 1]},
  "endPosition": [0, 0, 6]
})";

TEST(RoomLibraryTest, ShippedRoomsLoadAndTheBasicRoomSeatsTheDensestLevel) {
    RoomLibrary library;
    const auto errors = library.LoadFolder(kRooms);
    // Each error becomes a failure of its own and the test goes on, so one run lists them
    // together.
    for (const auto& error : errors) ADD_FAILURE() << error.Message();
    ASSERT_NE(library.FindRecord("room_basic"), nullptr);
    EXPECT_GE(library.FindRecord("room_basic")->places.size(), 100u);
    EXPECT_GE(library.Count(), 2u);
}

TEST(RoomLibraryTest, EveryShippedLevelNamesARoomWithAPlaceForEachOfItsItems) {
    RoomLibrary rooms;
    ASSERT_TRUE(rooms.LoadFolder(kRooms).empty());
    // The registry is declared before the content library built on it, so it is destroyed after
    // it.
    AssetRegistry assets;
    ContentLibrary content(assets);
    for (const platform::TemplateRef& room : rooms.Templates()) content.AddRoomTemplate(room);
    ContentReport report;
    ASSERT_TRUE(content.Load(kRooms.parent_path(), report)) << report.Text();
    ASSERT_FALSE(content.Levels().empty());
    for (const auto& [name, level] : content.Levels()) {
        // A level refers to its room by name. The null check below has to stay fatal, because the
        // line after it dereferences the pointer.
        const RoomRecord* room = rooms.FindRecord(level.roomPrefab);
        ASSERT_NE(room, nullptr) << name << " names " << level.roomPrefab;
        // An item that enters takes one place for itself, so a room needs at least as many places
        // as the level has items; spare places are fine.
        EXPECT_GE(room->places.size(), level.data.size()) << name << " in " << level.roomPrefab;
    }
}

TEST(RoomLibraryTest, ShippedRoomsStandBehindTheDoorWhileRunning) {
    // The club frame is turned and scaled when built: every place must end up behind the
    // room's origin (where the door is) and within the track's width.
    RoomLibrary library;
    ASSERT_TRUE(library.LoadFolder(kRooms).empty());
    testing_support::TestWorld test;
    // The names are listed by hand, so a newly added room is not covered here until its name joins
    // the list.
    for (const char* name : {"room_basic", "room_lounge", "room_stage"}) {
        platform::TemplateRef recipe = library.Find(name);
        ASSERT_TRUE(recipe) << name;
        platform::SceneObject& root = test.scene().Instantiate(*recipe);
        Room* room = root.GetComponent<Room>();
        ASSERT_NE(room, nullptr);
        for (const auto& place : room->placeholders) {
            // Position() is in world space, so the frame's turn and scale are included. The limit
            // of 6 on either side allows a width of 12.
            const glm::vec3 at = place->Position();
            EXPECT_LT(at.z, -1.0f) << name << " " << place->Name();
            EXPECT_LT(std::abs(at.x), 6.0f) << name << " " << place->Name();
        }
    }
}

TEST(RoomLibraryTest, TheTemplateCarriesTheRoomItsPlacesWallsAndEndPosition) {
    const RoomFileResult read = RoomLibrary::Parse(kSmallRoom, "tiny.json");
    ASSERT_TRUE(read.record) << (read.errors.empty() ? "" : read.errors[0].Message());
    testing_support::TestWorld test;
    platform::SceneObject& root =
        test.scene().Instantiate(*RoomLibrary::BuildTemplate(*read.record));
    EXPECT_EQ(root.Name(), "tiny");

    Room* room = root.GetComponent<Room>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->placeholders.size(), 2u);
    // Places keep the order of the file and its numbers become local positions: the second entry,
    // [-1, 0, -0.5], is found unchanged at index 1.
    EXPECT_EQ(room->placeholders[1]->LocalPosition(), glm::vec3(-1.0f, 0.0f, -0.5f));
    EXPECT_EQ(room->placeholders[0]->Parent(), room->placeholdersParent.Get());
    EXPECT_EQ(room->FreePlaceCount(), 2);

    auto* animation = root.GetComponentInChildren<RoomSceneAnimation>();
    ASSERT_NE(animation, nullptr);
    // The running scale of 2 sits on a child of the root, so the root itself stays free to be
    // placed by whoever instantiates the room.
    EXPECT_EQ(animation->GetTransform().LocalScale(), glm::vec3(2.0f));
    ASSERT_EQ(animation->smallWalls.size(), 1u);
    EXPECT_EQ(animation->smallWalls[0]->Name(), "Left");
    EXPECT_TRUE(animation->smallWalls[0]->ActiveSelf());
    EXPECT_EQ(animation->wall->Name(), "EndWall");
    EXPECT_FALSE(animation->wall->ActiveSelf());
    auto* look = animation->wall->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sharedMaterial->MainColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(animation->wall->GetTransform().LocalScale(), glm::vec3(0.1f, 2.0f, 2.0f));
    ASSERT_TRUE(animation->roomEndPosition.IsValid());
    // The end marker hangs directly under the root, beside the animated object. Were it below that
    // object, the end placement would have to parent the object to its own descendant.
    EXPECT_EQ(animation->roomEndPosition->Parent(), &root.GetTransform());
    EXPECT_EQ(animation->roomEndPosition->LocalPosition(), glm::vec3(0.0f, 0.0f, 6.0f));

    // The end placement stays inside the room, so destroying the room takes the club along.
    test.Step();
    animation->PutRoomOnEndPosition();
    EXPECT_TRUE(animation->GetTransform().IsChildOf(root.GetTransform()));
    animation->Restart();
    EXPECT_EQ(animation->GetTransform().Parent(), &root.GetTransform());
}

// Each case holds one fault, and the path leads to it by key and zero-based index: in [[0,0,0],
// [1,"2",3]] the string is entry 1 of place 1, hence /places/1/1. An absent key has no path of its
// own, so it is reported at the object that lacks it, here "/".
TEST(RoomLibraryTest, BadFilesNameTheFileThePathAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"{", "/", "expected valid JSON"},
        {"[]", "/", "expected an object, got an array"},
        {R"({"wall": {"position": [0,0,0], "size": [1,1,1]}, "endPosition": [0,0,0]})", "/",
         "expected the key \"places\""},
        {R"({"places": [], "wall": {"position": [0,0,0], "size": [1,1,1]}, "endPosition": [0,0,0]})",
         "/places", "a non-empty array"},
        {R"({"places": [[0,0,0], [1,"2",3]], "wall": {"position": [0,0,0], "size": [1,1,1]},
             "endPosition": [0,0,0]})",
         "/places/1/1", "expected a number, got the string"},
        {R"({"places": [[0,0]], "wall": {"position": [0,0,0], "size": [1,1,1]}, "endPosition": [0,0,0]})",
         "/places/0", "an array of 3 numbers"},
        {R"({"places": [[0,0,0]], "wall": {"position": [0,0,0], "size": [1,0,1]}, "endPosition": [0,0,0]})",
         "/wall/size/1", "a positive number"},
        {R"({"places": [[0,0,0]], "wall": {"position": [0,0,0], "size": [1,1,1], "color": [1,1,2,1]},
             "endPosition": [0,0,0]})",
         "/wall/color/2", "a number in 0..1"},
        {R"({"places": [[0,0,0]], "smallWalls": {}, "wall": {"position": [0,0,0], "size": [1,1,1]},
             "endPosition": [0,0,0]})",
         "/smallWalls", "an array of walls"},
        {R"({"places": [[0,0,0]], "wall": {"position": [0,0,0], "size": [1,1,1]}})", "/",
         "expected the key \"endPosition\""},
        {R"({"places": [[0,0,0]], "walls": [], "wall": {"position": [0,0,0], "size": [1,1,1]},
             "endPosition": [0,0,0]})",
         "/walls", "unknown key"},
        {R"({"places": [[0,0,1e9]], "wall": {"position": [0,0,0], "size": [1,1,1]}, "endPosition": [0,0,0]})",
         "/places/0/2", "within"},
    };
    for (const Case& c : cases) {
        const RoomFileResult result = RoomLibrary::Parse(c.text, "rooms/bad.json");
        ASSERT_FALSE(result.record) << c.text;
        ASSERT_FALSE(result.errors.empty());
        const RoomFileError& error = result.errors.front();
        EXPECT_EQ(error.file, "rooms/bad.json");
        EXPECT_EQ(error.path, c.path) << c.text;
        // A substring is enough, so the wording around it can change without touching the table.
        EXPECT_NE(error.expected.find(c.expected), std::string::npos) << error.Message();
        // With start 0, rfind can match at the front alone, which makes this a prefix test: the
        // message has to begin with file, colon and path.
        EXPECT_EQ(error.Message().rfind("rooms/bad.json: " + std::string(c.path), 0), 0u);
    }
}

// Parsing has to go on after a fault. The text holds five: an unknown key, a coordinate out of
// range, a string for a number, a negative size and an end position of two numbers.
TEST(RoomLibraryTest, EveryFaultOfARoomFileIsReported) {
    const RoomFileResult result = RoomLibrary::Parse(
        R"({"places": [[0,0,1e9], [0,"x",0]], "oops": 1, "wall": {"position": [0,0,0],
            "size": [1,-1,1]}, "endPosition": [0,0]})",
        "rooms/bad.json");
    EXPECT_FALSE(result.record);
    std::vector<std::string> paths;
    for (const RoomFileError& error : result.errors) paths.push_back(error.path);
    // The order is pinned too: the unknown key comes first although it stands after "places" in
    // the text, then places, wall and endPosition follow.
    EXPECT_EQ(paths, (std::vector<std::string>{"/oops", "/places/0/2", "/places/1/1",
                                               "/wall/size/1", "/endPosition"}));
}

TEST(RoomLibraryTest, AFolderLoadKeepsTheGoodRoomsAndReportsTheBadOnes) {
    const testing_support::TempDir temp;
    const std::filesystem::path& folder = temp.Path();
    // Each stream is a temporary that closes at the end of its statement, so the contents are
    // written out before LoadFolder reads them.
    std::ofstream(folder / "a_good.json") << kSmallRoom;
    std::ofstream(folder / "b_bad.json") << R"({"places": 3})";
    std::ofstream(folder / "notes.txt") << "not a room";

    RoomLibrary library;
    const auto errors = library.LoadFolder(folder);
    ASSERT_FALSE(errors.empty());
    for (const RoomFileError& error : errors) {
        EXPECT_EQ(std::filesystem::path(error.file).filename(), "b_bad.json");
        // Absent keys are reported at "/", so the wrong type of "places" adds no entry of its own
        // here.
        EXPECT_EQ(error.path, "/");
    }
    EXPECT_TRUE(library.Find("tiny"));
    EXPECT_EQ(library.Count(), 1u);
    EXPECT_FALSE(library.Find("b_bad"));

    // A file that cannot be read yields one error in the result, so a caller can handle it like a
    // parse fault.
    const auto missing = RoomLibrary::ReadFile(folder / "missing.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].expected.find("a readable JSON file"), std::string::npos);
}

TEST(RoomLibraryTest, TwoRoomFilesOfOneNameAreAFault) {
    const testing_support::TempDir temp;
    const std::filesystem::path& folder = temp.Path();
    std::ofstream(folder / "a.json") << kSmallRoom;
    std::ofstream(folder / "b.json") << kSmallRoom;

    RoomLibrary library;
    const auto errors = library.LoadFolder(folder);
    ASSERT_EQ(errors.size(), 1u);
    // Both files hold the name "tiny" and the later file name takes the blame. Directory iteration
    // has no guaranteed order, so this expectation needs the files to be taken in name order.
    EXPECT_EQ(std::filesystem::path(errors[0].file).filename(), "b.json");
    EXPECT_EQ(errors[0].path, "/name");
    EXPECT_NE(errors[0].expected.find("a room name used once, got \"tiny\""), std::string::npos)
        << errors[0].Message();
}

}  // namespace
