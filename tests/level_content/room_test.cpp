/*
 * Follows items from the door's event into a room: taking a free place, walking onto it and ending
 * in a dance or idle. Tests add places, subscribe the room with AssignDoorEvent and then fire the
 * event by hand, so no physics contact is needed. Parenting happens at once inside the event,
 * while walking, animator states and destruction need steps of the test world. Restart ends the
 * subscription and destroys the room.
 */
#include "level_content/room.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "room_test_support.h"
#include "support/expect_math.h"

namespace {

using room_testing::ItemMaker;

// Declaration order matters: MakeDoor stores the addresses of score and total, so both have to be
// declared above door, and scene has to exist before anything is created in it.
struct RoomTest : ::testing::Test {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    ItemMaker items{scene};
    SharedInt score;
    SharedInt total{100};
    DoorDetection& door = MakeDoor();
    platform::SceneObject& roomObject = scene.CreateObject("room");
    Room& room = roomObject.AddComponent<Room>();

    DoorDetection& MakeDoor() {
        auto& detection = scene.CreateObject("door").AddComponent<DoorDetection>();
        detection.coolness = &score;
        detection.totalCoolness = &total;
        return detection;
    }
    // Lays the places 2 apart along x, so a count of 3 gives x 0, 2 and 4 at z -3. They are
    // children of the room and so go when it is destroyed.
    void AddPlaces(int count) {
        for (int i = 0; i < count; ++i) {
            auto& place =
                scene.CreateObject("Place " + std::to_string(i), &roomObject.GetTransform());
            place.GetTransform().SetLocalPosition({static_cast<float>(i) * 2.0f, 0.0f, -3.0f});
            room.placeholders.emplace_back(place.GetTransform());
        }
    }
    // Fires the door's event directly, so subscribers run before this returns and parenting can be
    // checked without a step.
    void Enter(Item& item) { door.OnCharacterEnterDoor.Invoke(item.GetObject()); }
    platform::Transform& PlaceOf(Item& item) { return *item.GetTransform().Parent(); }
};

TEST_F(RoomTest, TheThirdItemGoesToTheOnlyFreePlace) {
    // Whatever the random picks, three arrivals fill three places one each.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // A fixed seed makes each round repeatable. Several seeds are tried because one lucky pick
        // could hide a place being given twice.
        test.world.GetRandom().Seed(seed);
        platform::SceneObject& other = scene.CreateObject("room " + std::to_string(seed));
        Room& fresh = other.AddComponent<Room>();
        for (int i = 0; i < 3; ++i)
            fresh.placeholders.emplace_back(
                scene.CreateObject("Place", &other.GetTransform()).GetTransform());
        // The door is shared by the rounds, and the fixture's own room is not subscribed here, so
        // the fresh room is the one receiver.
        fresh.AssignDoorEvent(door);
        Item& a = items.Make("a", true);
        Item& b = items.Make("b", true);
        Enter(a);
        Enter(b);
        ASSERT_EQ(fresh.FreePlaceCount(), 1);
        platform::Transform* free = nullptr;
        // A place counts as free while it has no child. After two arrivals in three places exactly
        // one such place is left, and the third item has to land there.
        for (const auto& place : fresh.placeholders)
            if (place->ChildCount() == 0) free = place.Get();
        Item& c = items.Make("c", false);
        Enter(c);
        EXPECT_EQ(c.GetTransform().Parent(), free) << "seed " << seed;
        EXPECT_EQ(fresh.FreePlaceCount(), 0);
        // Restart has to come before the next round: a room still subscribed would compete for the
        // next arrivals. The step after it lets the destruction take effect.
        fresh.Restart();
        test.Step();
    }
}

TEST_F(RoomTest, AnArrivalKeepsItsPoseThenWalksOntoItsPlaceAndDancesWhenCool) {
    AddPlaces(1);
    room.AssignDoorEvent(door);
    Item& item = items.Make("cool", true);
    item.GetTransform().SetPosition({1.0f, 0.0f, 8.0f});
    item.GetTransform().SetLocalScale(glm::vec3(1.3f));
    item.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    const glm::quat rotation = item.GetTransform().Rotation();
    test.Step();

    Enter(item);
    EXPECT_EQ(item.GetTransform().Parent(), room.placeholders[0].Get());
    // Taking a place changes the parent but not the world position, so the item does not jump; the
    // walk covers the distance.
    testing_support::ExpectNear(item.GetTransform().Position(), {1.0f, 0.0f, 8.0f});
    test.Step();
    EXPECT_EQ(item.animator->CurrentStateName(), "Walk");

    test.Step(20);
    EXPECT_EQ(item.indicator->LocalScale(), glm::vec3(0.0f)) << "the indicator shrinks in 0.25 s";
    EXPECT_NE(item.GetTransform().LocalPosition(), glm::vec3(0.0f)) << "still walking";

    // Together with the steps above, 66 have run since the item entered.
    test.Step(45);
    // The comparison is exact, so the walk has to end on the place itself and not merely close to
    // it.
    EXPECT_EQ(item.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(item.animator->CurrentStateName(), "Dance");
    testing_support::ExpectSameRotation(item.GetTransform().Rotation(), rotation);
    // World scale is checked because the item now hangs under the room, whose own scale could
    // otherwise alter its size.
    testing_support::ExpectNear(item.GetTransform().LossyScale(), glm::vec3(1.3f));
    EXPECT_EQ(room_testing::Look(item, "_DiscoLevel"), 1.0f) << "the disco look";
    EXPECT_EQ(room_testing::Look(item, "_Desaturate"), 0.0f);
}

// Zero is the boundary value and belongs to the uncool side.
TEST_F(RoomTest, AnItemWithCoolnessZeroEndsIdleAndDesaturated) {
    AddPlaces(2);
    room.AssignDoorEvent(door);
    Item& item = items.Make("lame", false);
    Enter(item);
    test.Step();
    ASSERT_EQ(item.animator->CurrentStateName(), "Walk") << "idle at the end, not from the start";
    test.Step(69);
    EXPECT_EQ(item.animator->CurrentStateName(), "Idle");
    EXPECT_EQ(item.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(room_testing::Look(item, "_Desaturate"), 1.0f);
    EXPECT_EQ(room_testing::Look(item, "_DiscoLevel"), 0.0f);
}

TEST_F(RoomTest, APropWithoutAnimatorIsReceivedLikeACharacter) {
    AddPlaces(2);
    room.AssignDoorEvent(door);
    Item& prop = items.Make("beer", true, /*withAnimator=*/false);
    Enter(prop);
    ASSERT_NE(prop.GetTransform().Parent(), nullptr);
    test.Step(70);
    EXPECT_EQ(prop.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(prop.indicator->LocalScale(), glm::vec3(0.0f));
    // One of the two places is taken, so a prop uses up a place just as a character does.
    EXPECT_EQ(room.FreePlaceCount(), 1);
}

TEST_F(RoomTest, AnItemEnteringAFullRoomStaysWhereItIsAndTheRoomWarnsOnce) {
    AddPlaces(1);
    room.AssignDoorEvent(door);
    Enter(items.Make("first", true));
    // Capturing starts after the first item is in, so the count covers the two refused arrivals
    // alone.
    platform::log::Capture log;
    Item& second = items.Make("second", true);
    second.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    Enter(second);
    Enter(items.Make("third", false));
    EXPECT_EQ(second.GetTransform().Parent(), nullptr);
    test.Step(70);
    EXPECT_EQ(second.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(second.animator->CurrentStateName(), "Idle") << "no walk trigger";
    // Two items were refused but a single warning is expected, so the room has to remember that it
    // has already warned.
    EXPECT_EQ(log.Count(platform::log::Level::Warning, "no free place"), 1);
}

TEST_F(RoomTest, RestartUnsubscribesAndDestroysTheRoomWithItsItems) {
    AddPlaces(3);
    room.AssignDoorEvent(door);
    Item& inside = items.Make("inside", true);
    Enter(inside);
    // These references can be asked whether their object still exists. The plain references must
    // not be used once the step below has destroyed the objects.
    const platform::Ref<platform::SceneObject> insideRef(inside.GetObject());
    const platform::Ref<platform::SceneObject> roomRef(roomObject);

    room.Restart();
    // The subscription has to end within Restart itself, as the room object lives on until the
    // next step and could still take in an item.
    EXPECT_EQ(door.OnCharacterEnterDoor.Count(), 0u);
    Item& late = items.Make("late", true);
    Enter(late);
    EXPECT_EQ(late.GetTransform().Parent(), nullptr) << "no longer received";

    test.Step();
    EXPECT_FALSE(roomRef.IsValid());
    // The item goes with the room because it was parented to one of its places.
    EXPECT_FALSE(insideRef.IsValid());
}

TEST_F(RoomTest, ARoomDestroyedOtherwiseLeavesTheDoorsListAndRestartWithoutDoorIsSafe) {
    AddPlaces(1);
    room.AssignDoorEvent(door);
    // Destroying the object without Restart has to unsubscribe too, or the door would keep a
    // callback into a dead room. The fixture's room references are invalid from here on.
    scene.DestroyImmediate(roomObject);
    EXPECT_EQ(door.OnCharacterEnterDoor.Count(), 0u);

    // This room was given no door, so Restart has no subscription to end and still has to destroy
    // the room.
    Room& lonely = scene.CreateObject("lonely").AddComponent<Room>();
    lonely.Restart();
    test.Step();
    EXPECT_EQ(scene.FindAll<Room>().size(), 0u);
}

}  // namespace
