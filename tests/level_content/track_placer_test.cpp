/*
 * Tests the two ways a track is laid out: TrackPlacer, which puts recorded items on it, and
 * TrackBuilder, which stretches a layout to a length. For the placer, a record supplies kind,
 * position, rotation and scale, a library supplies a template per kind, and items that leave play
 * wait to be reused by a later placement. The tests therefore often place twice and look at what
 * the second call left, kept or reset. Animator triggers are set during placement but change the
 * state on the next step.
 */
#include "level_content/track_placer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "level_content/item.h"
#include "level_content/item_templates.h"
#include "level_content/track_builder.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "shared/asset.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace {

/// A placer with a library of three hand-made kinds: a cool character with an animator, a lame
/// character with one and a prop without.
class TrackPlacerTest : public ::testing::Test {
protected:
    // The default member initialisers have run before this body, so the controller, both coolness
    // assets and the empty library can be used here.
    TrackPlacerTest() {
        controller->AddState("Idle");
        controller->AddState("Dance");
        controller->AddAnyStateTransition("Idle", "Idle");
        controller->AddAnyStateTransition("Dance", "Dance");
        library.itemLibraries = {
            {ItemType::MaleCool1, Kind("MaleCool1", ItemType::MaleCool1, "Character", cool, true)},
            {ItemType::MaleLame1, Kind("MaleLame1", ItemType::MaleLame1, "Character", lame, true)},
            {ItemType::Books, Kind("Books", ItemType::Books, "Prop", lame, false)},
        };

        platform::Scene& scene = test.scene();
        platform::SceneObject& root = scene.CreateObject("Track");
        placer = &root.AddComponent<TrackPlacer>();
        placer->library = &library;
        placer->itemParent = scene.CreateObject("Items", &root.GetTransform()).GetTransform();
        track = &scene.CreateObject("Body", &root.GetTransform()).GetTransform();
        // Width 6 and height 0.5 are set so that a test can see them survive; placing changes the
        // length in z alone.
        track->SetLocalScale({6.0f, 0.5f, 1.0f});
        placer->trackTransform = track;
        end = &scene.CreateObject("EndTrack");
        end->SetTag("EndTrack");
        // The placer is given the live object, not a copy, so tests read the new position from
        // this same object.
        placer->endTrackPrefab = *end;
    }

    platform::TemplateRef Kind(const char* name, ItemType type, const char* tag, ConstInt& coolness,
                               bool animated) {
        // The local copy makes the lambda hold the controller itself. Naming the member inside the
        // lambda would capture the fixture pointer instead. Coolness is captured by reference
        // because items keep its address, so it has to outlive them.
        auto shared = controller;
        return platform::MakeTemplate(name, [=, &coolness](platform::SceneObject& root) {
            root.SetTag(tag);
            auto& item = root.AddComponent<Item>();
            item.itemType = type;
            item.coolness = &coolness;
            if (animated) {
                auto& animator = root.AddComponent<platform::Animator>();
                animator.controller = shared;
                item.animator = animator;
            }
        });
    }

    // Turns each record by 180 degrees, so a placement that ignored the recorded rotation would be
    // noticed.
    static CharacterData Record(ItemType type, glm::vec3 position,
                                glm::vec3 scale = glm::vec3(1.0f)) {
        return {type, position, platform::QuatFromEuler({0.0f, 180.0f, 0.0f}), scale, {}};
    }

    platform::Transform& Items() { return *placer->itemParent; }

    testing_support::TestWorld test;
    // The registry stands above the assets it creates, since members are initialised in
    // declaration order.
    AssetRegistry assets;
    ConstInt& cool = assets.Create<ConstInt>("cool", 2);
    // A negative value here, so the uncool side is tested below zero as well as at zero.
    ConstInt& lame = assets.Create<ConstInt>("lame", -1);
    std::shared_ptr<platform::AnimatorController> controller =
        std::make_shared<platform::AnimatorController>();
    ItemLibrary library;
    LevelSavedData& record = assets.Create<LevelSavedData>("track");
    TrackPlacer* placer = nullptr;
    platform::Transform* track = nullptr;
    platform::SceneObject* end = nullptr;
};

TEST_F(TrackPlacerTest, PlacesEveryRecordAtItsPlaceWithItsStartingAnimation) {
    record.trackLenght = 60.0f;
    record.data = {
        Record(ItemType::MaleCool1, {1.0f, 0.0f, 10.0f}, glm::vec3(2.0f)),
        Record(ItemType::MaleLame1, {-2.0f, 0.0f, 20.0f}),
        Record(ItemType::Books, {0.5f, 0.0f, 30.0f}, glm::vec3(2.0f)),
    };
    placer->PlaceItemsOnTrack(record);

    EXPECT_EQ(placer->trackData, &record);
    EXPECT_EQ(track->LocalScale(), glm::vec3(6.0f, 0.5f, 60.0f));
    // The end piece stands 2 before the end of the track: 60 - 2 = 58.
    EXPECT_EQ(end->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 58.0f));

    ASSERT_EQ(Items().ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const platform::Transform& placed = Items().GetChild(i);
        // Children follow the order of the record, so index i can be used for both.
        EXPECT_EQ(placed.GetObject().GetComponent<Item>()->itemType, record.data[i].type);
        EXPECT_NEAR(glm::distance(placed.Position(), record.data[i].position), 0.0f, 1e-5f);
        testing_support::ExpectSameRotation(placed.Rotation(), record.data[i].rotation);
    }
    // Characters stand at 1.3 whatever the record says; props keep theirs.
    EXPECT_EQ(Items().GetChild(0).LocalScale(), glm::vec3(1.3f));
    // This record has scale 1 and the first has 2, yet both come out at 1.3, so the recorded scale
    // of a character is replaced and not multiplied.
    EXPECT_EQ(Items().GetChild(1).LocalScale(), glm::vec3(1.3f));
    EXPECT_EQ(Items().GetChild(2).LocalScale(), glm::vec3(2.0f));

    auto* coolAnimator = Items().GetChild(0).GetObject().GetComponent<platform::Animator>();
    auto* lameAnimator = Items().GetChild(1).GetObject().GetComponent<platform::Animator>();
    // Placement has set the trigger, but no step has run yet, so it is still pending and can be
    // read. The step below consumes it and enters the state.
    EXPECT_TRUE(coolAnimator->GetTrigger("Dance"));
    EXPECT_FALSE(coolAnimator->GetTrigger("Idle"));
    EXPECT_TRUE(lameAnimator->GetTrigger("Idle"));
    test.Step();
    EXPECT_EQ(coolAnimator->CurrentStateName(), "Dance");
    EXPECT_EQ(lameAnimator->CurrentStateName(), "Idle");
}

TEST_F(TrackPlacerTest, ANewRecordClearsWhatTheLastLevelLeft) {
    record.trackLenght = 50.0f;
    for (int i = 0; i < 5; ++i)
        record.data.push_back(Record(ItemType::MaleLame1, {0.0f, 0.0f, 10.0f + i}));
    placer->PlaceItemsOnTrack(record);
    std::vector<platform::Ref<platform::SceneObject>> old;
    // The old items are collected before the second placement, because afterwards they are no
    // longer children of the item parent.
    for (platform::Transform* child : Items().Children()) old.emplace_back(child->GetObject());

    LevelSavedData& next = assets.Create<LevelSavedData>("next");
    next.trackLenght = 30.0f;
    next.data = {Record(ItemType::Books, {0.0f, 0.0f, 5.0f})};
    placer->PlaceItemsOnTrack(next);

    // Off the track at once, idle for a later layout of their kind.
    for (const auto& item : old) {
        // The items must still exist: they are set aside, not destroyed.
        ASSERT_TRUE(item.IsValid());
        EXPECT_FALSE(item->ActiveInHierarchy());
        EXPECT_NE(item->GetTransform().Parent(), &Items());
    }
    // The new record asks for Books alone, so none of the five waiting characters can be used for
    // it.
    EXPECT_EQ(placer->IdleItemCount(), 5u);
    ASSERT_EQ(Items().ChildCount(), 1);
    EXPECT_EQ(Items().GetChild(0).GetObject().GetComponent<Item>()->itemType, ItemType::Books);
}

// A retry lays the track out again from the items that left play: each is shown again as a
// fresh instance of its template would be, whatever happened to it in the run.
TEST_F(TrackPlacerTest, ARetryReusesTheItemsThatLeftPlayAsFreshOnes) {
    // A template from MakeItemTemplate is used because the fixture's simple kinds have no
    // collider, main object, indicator or renderers, which are the parts a retry has to reset.
    ItemDefinition person{ItemType::MaleCool1, 2, "Character", "", {}, {}};
    person.look.shape = "figure";
    person.look.size = {0.6f, 1.75f, 0.4f};
    library.itemLibraries = {{ItemType::MaleCool1, MakeItemTemplate(person, controller, cool)}};
    record.trackLenght = 50.0f;
    // The four stand at z 10, 15, 20 and 25, so each has a distinct position to be checked after
    // the retry.
    for (int i = 0; i < 4; ++i)
        record.data.push_back(Record(ItemType::MaleCool1, {0.0f, 0.0f, 10.0f + 5.0f * i}));
    placer->PlaceItemsOnTrack(record);
    test.Step();
    // Ids are noted now to tell a reused object from a new one that merely looks the same.
    std::vector<platform::ObjectId> first;
    for (platform::Transform* child : Items().Children()) first.push_back(child->Id());

    // What a run does to items: the door takes one (collider off, the club look, walking), a
    // wall hits one, one stays on the track with its body hidden, one is never reached.
    auto item = [&](int i) { return Items().GetChild(i).GetObject().GetComponent<Item>(); };
    Item* taken = item(0);
    taken->DeactivateCollider();
    taken->SetDiscoMaterial();
    taken->animator->SetTrigger("Dance");
    taken->indicator->SetLocalScale(glm::vec3(0.0f));
    Item* hidden = item(2);
    hidden->DeactivateCollider();
    hidden->HideFurniture();
    // Lets the run's changes get under way, so the retry has to deal with items in the middle of
    // them.
    test.Step(18);
    // Retire moves the item from the item parent to the idle ones at once: 4 - 1 = 3 children and
    // one idle. Later index lookups count among the three left.
    item(1)->Retire();
    EXPECT_EQ(Items().ChildCount(), 3);
    EXPECT_EQ(placer->IdleItemCount(), 1u);

    // A trigger the animator never took must not outlive the run.
    item(2)->animator->SetTrigger("Idle");
    // The second call has to take back both sorts: the three items still on the track and the one
    // already idle. That makes the four the record needs, so the idle count drops to 0.
    placer->PlaceItemsOnTrack(record);
    EXPECT_EQ(placer->IdleItemCount(), 0u);
    ASSERT_EQ(Items().ChildCount(), 4);
    test.Step();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->animator->CurrentStateName(), "Dance");
        // The animations ran during the steps above, so a small value here means that the state
        // was restarted and not carried on.
        EXPECT_LT(item(i)->animator->NormalizedTime(), 0.1f) << "started afresh";
    }
    test.Step(60);  // a tween left running would show now
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Item& again = *item(i);
        // The search covers the whole list because it does not matter which of the old objects
        // fills which record.
        EXPECT_NE(std::find(first.begin(), first.end(), again.GetTransform().Id()), first.end())
            << "an item made again instead of reused";
        EXPECT_TRUE(again.GetObject().ActiveInHierarchy());
        // Position follows the record at index i, whichever object was picked for it.
        EXPECT_NEAR(glm::distance(again.GetTransform().Position(), record.data[i].position), 0.0f,
                    1e-5f);
        EXPECT_TRUE(again.collider->Enabled());
        // The body is looked up on the collider's own object, which need not be the item's root.
        // It has to be non-kinematic again, as on a fresh item.
        const auto* body = again.collider->GetObject().GetComponent<platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        // Undoes HideFurniture, which left the item itself on the track with its main object
        // switched off.
        EXPECT_TRUE(again.mainObject->ActiveSelf());
        EXPECT_EQ(again.indicator->LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(again.DiscoMaterialValue(), 0.0f);
        // Values set on a single renderer would override the shared material, so an empty set
        // means that no look of the last run remains.
        for (const auto& renderer : again.meshRenderers)
            EXPECT_TRUE(renderer->GetInstanceValues().Empty());
    }
}

// One item is placed first, so that the empty record has something to clear.
TEST_F(TrackPlacerTest, AnEmptyRecordOfLengthOneClearsStretchesAndPlacesNothing) {
    record.data = {Record(ItemType::Books, {})};
    placer->PlaceItemsOnTrack(record);
    LevelSavedData& empty = assets.Create<LevelSavedData>("empty");
    empty.trackLenght = 1.0f;
    placer->PlaceItemsOnTrack(empty);
    EXPECT_EQ(Items().ChildCount(), 0);
    EXPECT_FLOAT_EQ(track->LocalScale().z, 1.0f);
    // The offset of 2 is kept even for a track shorter than that: 1 - 2 = -1, with no clamp at 0.
    EXPECT_EQ(end->GetTransform().Position(), glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST_F(TrackPlacerTest, AKindMissingFromTheLibraryIsLeftOutWithAnError) {
    record.trackLenght = 20.0f;
    // The unknown kind comes first, so the test also shows that the records after it are still
    // placed.
    record.data = {Record(ItemType::Sushi, {}), Record(ItemType::Books, {0.0f, 0.0f, 4.0f})};
    platform::log::Capture log;
    placer->PlaceItemsOnTrack(record);
    EXPECT_EQ(log.Count(platform::log::Level::Error, "no template for Sushi"), 1);
    ASSERT_EQ(Items().ChildCount(), 1);
    EXPECT_EQ(Items().GetChild(0).GetObject().GetComponent<Item>()->itemType, ItemType::Books);
}

TEST_F(TrackPlacerTest, ARecordWithoutARotationStandsUnturned) {
    record.trackLenght = 20.0f;
    // Four zeros are no rotation at all: the length is 0, so normalising would divide by zero. The
    // placer has to turn this into the identity, which is w = 1 with x, y and z at 0.
    record.data = {
        {ItemType::Books, {0.0f, 0.0f, 4.0f}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), {1, 1, 1}, {}}};
    placer->PlaceItemsOnTrack(record);
    ASSERT_EQ(Items().ChildCount(), 1);
    testing_support::ExpectSameRotation(Items().GetChild(0).Rotation(), glm::quat(1, 0, 0, 0));
}

class TrackBuilderTest : public ::testing::Test {
protected:
    // The builder is handed the particle system alone. It has to reach the platform and the ending
    // through its own object, so keep their names, parent and order of creation.
    TrackBuilderTest() {
        platform::Scene& scene = test.scene();
        platform::SceneObject& root = scene.CreateObject("TrackLayout");
        builder = &root.AddComponent<TrackBuilder>();
        platformTransform = &scene.CreateObject("Platform", &root.GetTransform()).GetTransform();
        ending = &scene.CreateObject("Ending", &root.GetTransform()).GetTransform();
        cubes = &scene.CreateObject("Cubes", &root.GetTransform())
                     .AddComponent<platform::ParticleSystem>();
        // With automatic play off, a playing system at the end of the test proves that BuildTrack
        // started it.
        cubes->main.playOnAwake = false;
        // These values differ from the ones expected later, so each field checked has to have been
        // written by BuildTrack.
        cubes->emission.SetBurst(0, platform::ParticleBurst{1.0f, 5, 3, 0.5f});
        builder->_backgroundCubes = *cubes;
    }

    testing_support::TestWorld test;
    TrackBuilder* builder = nullptr;
    platform::Transform* platformTransform = nullptr;
    platform::Transform* ending = nullptr;
    platform::ParticleSystem* cubes = nullptr;
};

// The three lengths run through the same builder, so each case also shows that nothing of the
// previous length remains. The cube count grows with length and is a whole number: 100 gives 62,
// 40 gives 25 and 0 gives none.
TEST_F(TrackBuilderTest, StretchesTheLayoutAndScattersCubesByLength) {
    struct Case {
        float length;
        int cubes;
    };
    for (const Case c : {Case{100.0f, 62}, Case{40.0f, 25}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.length);
        builder->Length = c.length;
        builder->BuildTrack();
        EXPECT_EQ(platformTransform->LocalScale(), glm::vec3(1.0f, 1.0f, c.length));
        EXPECT_EQ(ending->LocalPosition(), glm::vec3(0.0f, 0.0f, c.length));
        // The area is 10 longer than the track and is centred at half its length: for 100 that is
        // 110, centred at z 50. Even a length of 0 leaves an area of 10.
        EXPECT_EQ(cubes->shape.scale, glm::vec3(20.0f, c.length + 10.0f, 1.0f));
        EXPECT_EQ(cubes->shape.position, glm::vec3(0.0f, 0.0f, c.length * 0.5f));
        // The count stays at 1 after repeated builds, so the burst is replaced and not added to.
        ASSERT_EQ(cubes->emission.BurstCount(), 1);
        const platform::ParticleBurst burst = cubes->emission.bursts[0];
        EXPECT_EQ(burst.count, c.cubes);
        EXPECT_EQ(burst.time, 0.0f);
        EXPECT_EQ(burst.cycles, 1);
        EXPECT_FLOAT_EQ(burst.repeatInterval, 0.01f);
        // Playing is expected even for length 0, where the burst holds no cubes.
        EXPECT_TRUE(cubes->IsPlaying());
    }
}

}  // namespace
