/*
 * Checks how ClubPlacer furnishes a club from saved records and then seats arriving items on the
 * copies it made. The fixture holds a library of three kinds, a room of three records and a holder
 * far from the origin. Each test calls AssignAllFurniture before anything else on the placer,
 * because MoveCharacterToPosition can only take copies made there. Results are read through
 * Furniture(), whose pairs hold a copy and whether it is taken. Glides, swaps and removals need
 * world.Step, so timing is checked in frames.
 */
#include "level_content/club_placer.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "shared/shared_variable.h"
#include "support/test_world.h"

namespace {

using platform::Ref;
using platform::SceneObject;

platform::TemplateRef ItemTemplate(ItemType type) {
    // Static because the item keeps a pointer to it, and the lambda building the item runs after
    // this function has been entered and may outlive the call.
    static ConstInt kCoolness{1};
    return platform::MakeTemplate(std::string(ItemTypeName(type)), [type](SceneObject& root) {
        platform::Scene& scene = root.GetScene();
        SceneObject& colliderObject = scene.CreateObject("Collider", &root.GetTransform());
        auto& collider = colliderObject.AddComponent<platform::BoxCollider>();
        // Keeps the collider child from falling while a test steps the world.
        colliderObject.AddComponent<platform::Rigidbody>().useGravity = false;
        SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
        Item& item = root.AddComponent<Item>();
        item.itemType = type;
        item.coolness = &kCoolness;
        item.collider = Ref<platform::Collider>(&collider);
        item.mainObject = body;
    });
}

CharacterData Record(ItemType type, glm::vec3 position, float yaw = 0.0f,
                     glm::vec3 scale = glm::vec3(1.0f)) {
    CharacterData record;
    record.type = type;
    record.position = position;
    record.rotation = platform::QuatFromEuler({0, yaw, 0});
    record.scale = scale;
    return record;
}

class ClubPlacerTest : public ::testing::Test {
protected:
    ClubPlacerTest() {
        // FemaleLame1 is in the library but in no record of the room, and Sushi is in neither; the
        // tests of missing kinds rely on both gaps.
        for (ItemType type : {ItemType::MaleCool1, ItemType::Beer, ItemType::FemaleLame1})
            library.itemLibraries.push_back({type, ItemTemplate(type)});
        // The two MaleCool1 records differ in place, turn and scale, so a copy shows which record
        // it was placed by.
        room.data = {Record(ItemType::MaleCool1, {1, 0, 2}, 90, glm::vec3(2.0f)),
                     Record(ItemType::Beer, {0, 0, 5}), Record(ItemType::MaleCool1, {-3, 0, 0}, 0)};
        holder = &world.scene().CreateObject("holder");
        // The offset keeps local and world positions apart: a copy at local (1, 0, 2) stands at
        // world z 102.
        holder->GetTransform().SetPosition({0, 0, 100});
        SceneObject& placerObject = world.scene().CreateObject("placer");
        placer = &placerObject.AddComponent<ClubPlacer>();
        placer->library = &library;
        placer->charactersHolder = holder->GetTransform();
    }
    // The index counts placed copies, which follow the order of the records but leave out skipped
    // ones.
    Item* Copy(std::size_t i) { return placer->Furniture().at(i).first.Get(); }
    bool Taken(std::size_t i) { return placer->Furniture().at(i).second; }
    SceneObject& Arrival(ItemType type, glm::vec3 position) {
        SceneObject& object = world.scene().Instantiate(*ItemTemplate(type));
        object.GetTransform().SetPosition(position);
        return object;
    }

    testing_support::TestWorld world;
    ItemLibrary library;
    LevelSavedData room;
    SceneObject* holder = nullptr;
    ClubPlacer* placer = nullptr;
};

TEST_F(ClubPlacerTest, EveryRecordGetsAHiddenFrozenCopyAtItsKindsFirstPlace) {
    placer->AssignAllFurniture(&room);
    EXPECT_EQ(placer->roomData, &room);
    ASSERT_EQ(placer->Furniture().size(), 3u);
    EXPECT_EQ(holder->GetTransform().ChildCount(), 3);
    const ItemType kinds[] = {ItemType::MaleCool1, ItemType::Beer, ItemType::MaleCool1};
    for (std::size_t i = 0; i < 3; ++i) {
        Item& copy = *Copy(i);
        EXPECT_EQ(copy.itemType, kinds[i]);
        EXPECT_FALSE(Taken(i));
        EXPECT_EQ(copy.GetTransform().Parent(), &holder->GetTransform());
        EXPECT_FALSE(copy.mainObject->ActiveSelf());
        EXPECT_FALSE(copy.collider->Enabled());
        EXPECT_TRUE(copy.collider->GetObject().GetComponent<platform::Rigidbody>()->isKinematic);
    }
    // Both copies of the first kind stand at its first record's place.
    for (std::size_t i : {0u, 2u}) {
        // Record 2 asks for (-3, 0, 0) at scale 1, so copy 2 passes only if its place was looked
        // up by kind.
        EXPECT_EQ(Copy(i)->GetTransform().LocalPosition(), glm::vec3(1, 0, 2));
        EXPECT_EQ(Copy(i)->GetTransform().LocalScale(), glm::vec3(2.0f));
    }
    EXPECT_EQ(Copy(1)->GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
}

TEST_F(ClubPlacerTest, ArrivalsGlideOntoFreeCopiesInOrderAndSwapAfterHalfASecond) {
    placer->AssignAllFurniture(&room);
    SceneObject& first = Arrival(ItemType::MaleCool1, {4, 0, 90});
    SceneObject& second = Arrival(ItemType::MaleCool1, {5, 0, 90});
    SceneObject& third = Arrival(ItemType::MaleCool1, {6, 0, 90});
    // These tell whether an object still exists; the plain reference must not be used once the
    // object is destroyed.
    const Ref<SceneObject> firstRef(first);
    const Ref<SceneObject> thirdRef(third);

    placer->MoveCharacterToPosition(first);
    EXPECT_TRUE(Taken(0));
    EXPECT_FALSE(Taken(2));
    placer->MoveCharacterToPosition(second);
    EXPECT_TRUE(Taken(2));
    EXPECT_FALSE(first.GetComponent<Item>()->collider->Enabled());
    // Both MaleCool1 copies are taken by now. The third is still put under the holder, but keeps
    // its world position.
    placer->MoveCharacterToPosition(third);
    EXPECT_EQ(third.GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(third.GetTransform().Position(), glm::vec3(6, 0, 90));

    // The half second below is 30 frames, 16 + 13 + 1, so a frame is 1/60 s and the glide lasts 15
    // of them.
    world.Step(16);  // past the 0.25 s glide
    EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(1, 0, 2));
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(2.0f));
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(first.GetTransform().LocalRotation(),
                                  Copy(0)->GetTransform().LocalRotation())),
                1.0f, 1e-5f);
    EXPECT_TRUE(firstRef.IsValid());
    EXPECT_FALSE(Copy(0)->mainObject->ActiveSelf());

    world.Step(13);  // 0.5 s after the call, less a frame
    EXPECT_TRUE(firstRef.IsValid());
    world.Step(1);
    EXPECT_FALSE(firstRef.IsValid());
    EXPECT_TRUE(Copy(0)->mainObject->ActiveSelf());
    EXPECT_TRUE(Copy(2)->mainObject->ActiveSelf());
    EXPECT_FALSE(Copy(1)->mainObject->ActiveSelf());
    // The arrival without a free copy stayed where it was.
    ASSERT_TRUE(thirdRef.IsValid());
    EXPECT_EQ(third.GetTransform().Position(), glm::vec3(6, 0, 90));
}

TEST_F(ClubPlacerTest, AnArrivalOfAKindTheRoomLacksIsNotMoved) {
    placer->AssignAllFurniture(&room);
    SceneObject& stranger = Arrival(ItemType::FemaleLame1, {7, 0, 95});
    placer->MoveCharacterToPosition(stranger);
    // Forty frames outlast both the glide and the swap at 30, so a late move would show too.
    world.Step(40);
    EXPECT_EQ(stranger.GetTransform().Position(), glm::vec3(7, 0, 95));
    EXPECT_EQ(stranger.GetTransform().Parent(), &holder->GetTransform());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Taken(i));
}

TEST_F(ClubPlacerTest, ClearingAndRefurnishingInOneFrameLeavesOnlyTheNewCopies) {
    placer->AssignAllFurniture(&room);
    std::vector<Ref<SceneObject>> old;
    // Taken before ClearClub, since the copies cannot be reached through Furniture() afterwards.
    for (std::size_t i = 0; i < 3; ++i) old.emplace_back(Copy(i)->GetObject());
    LevelSavedData other;
    other.data = {Record(ItemType::Beer, {9, 0, 9})};
    placer->ClearClub();
    placer->AssignAllFurniture(&other);
    world.Step();
    for (const auto& ref : old) EXPECT_FALSE(ref.IsValid());
    ASSERT_EQ(placer->Furniture().size(), 1u);
    EXPECT_EQ(holder->GetTransform().ChildCount(), 1);
    EXPECT_EQ(Copy(0)->GetTransform().LocalPosition(), glm::vec3(9, 0, 9));
}

TEST_F(ClubPlacerTest, AKindMissingFromTheCatalogueIsSkippedWithAWarning) {
    LevelSavedData odd;
    odd.data = {Record(ItemType::Sushi, {0, 0, 0}), Record(ItemType::Beer, {1, 0, 0})};
    platform::log::Capture log;
    placer->AssignAllFurniture(&odd);
    // The skipped record leaves no gap: Beer is the second record but the first copy.
    ASSERT_EQ(placer->Furniture().size(), 1u);
    EXPECT_EQ(Copy(0)->itemType, ItemType::Beer);
    EXPECT_EQ(log.Count(platform::log::Level::Warning, "Sushi"), 1);
}

}  // namespace
