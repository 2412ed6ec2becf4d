/*
 * Runs the track's trigger detectors with real colliders: items are placed on the door or a wall,
 * frames are stepped, and the results are read from the score, the signals, the bursts and the
 * list of items handed over. An item that enters the door is scored and passed on, one that meets
 * a wall is removed with an effect, and the end trigger stops the door. Tests that set a score
 * first step one frame, because the detector's first frame clears it. The last test checks the
 * placing of the door frame's joints without physics.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/particle_controller.h"
#include "gameplay/door_detection.h"
#include "gameplay/door_frame_controller.h"
#include "gameplay/end_track_detection.h"
#include "gameplay/player_movement.h"
#include "gameplay/wall_detection.h"
#include "gameplay_test_support.h"
#include "level_content/item.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace {

using gameplay_test::SignalLog;
using platform::SceneObject;

/// A door on the track at the origin: its opening is a trigger with the detector, its frame a
/// solid collider tagged "Player"; the kinematic body on the root carries both. Items are
/// tagged roots with an Item and a collider on a child, placed through physics.
class DetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        score = &assets.Create<SharedInt>("coolness", 0);
        total = &assets.Create<SharedInt>("totalCoolness", 10);
        onCool = &assets.Create<Signal>("onCoolItemEnter");
        onLame = &assets.Create<Signal>("onLameItemEnter");
        onHitWall = &assets.Create<Signal>("onHitWall");
        endAnimation = &assets.Create<Signal>("endAnimation");
        speed = &assets.Create<SharedFloat>("playerSpeed", 0.0f);
        limits = &assets.Create<ConstFloat>("trackLimits", 2.0f);
        cools.Listen(*onCool);
        lames.Listen(*onLame);
        wallHits.Listen(*onHitWall);
        ends.Listen(*endAnimation);

        platform::Scene::BuildScope build(scene());
        door = &scene().CreateObject("Door");
        door->AddComponent<platform::Rigidbody>().isKinematic = true;
        movement = &door->AddComponent<PlayerMovement>();
        movement->playerSpeed = speed;
        movement->trackLimits = limits;
        // Created before the frame, which makes it child 0 of the door and the frame child 1; a
        // later test fetches the frame by that index.
        SceneObject& opening = scene().CreateObject("Opening", &door->GetTransform());
        opening.AddComponent<platform::BoxCollider>().isTrigger = true;
        detector = &opening.AddComponent<DoorDetection>();
        detector->coolness = score;
        detector->totalCoolness = total;
        detector->onCoolItemEnter = onCool;
        detector->onLameItemEnter = onLame;
        detector->coolEnter = Burst("CoolBurst");
        detector->lameEnter = Burst("LameBurst");
        // Stores names and not references, so the record stays readable after an item has been
        // destroyed.
        detector->OnCharacterEnterDoor.Add(
            [this](SceneObject& item) { handedOver.push_back(item.Name()); });
        SceneObject& frame = scene().CreateObject("Frame", &door->GetTransform());
        frame.SetTag("Player");
        frame.AddComponent<platform::BoxCollider>().size = {1.0f, 1.0f, 0.2f};
    }

    platform::Scene& scene() { return test.scene(); }
    platform::ParticleSystem& Burst(const std::string& name) {
        auto& system = scene().CreateObject(name).AddComponent<platform::ParticleSystem>();
        // Off, so that IsPlaying becomes true only when something starts the burst.
        system.main.playOnAwake = false;
        return system;
    }
    ConstInt* Value(int value) {
        const std::string name = "coolness " + std::to_string(value);
        // Items of equal coolness share one asset, found by its name, so a value is created once
        // per test.
        if (ConstInt* existing = assets.Find<ConstInt>(name)) return existing;
        return &assets.Create<ConstInt>(name, value);
    }

    /// A tagged item root with its collider on a child (or deeper, `depth` levels down).
    SceneObject& MakeItem(const std::string& name, int coolness, glm::vec3 position,
                          const std::string& tag = "Character", int depth = 1,
                          bool withItem = true) {
        // The scope covers the whole build, so tag, position, coolness and collider are set before
        // it closes.
        platform::Scene::BuildScope build(scene());
        SceneObject& root = scene().CreateObject(name);
        root.SetTag(tag);
        root.GetTransform().SetPosition(position);
        if (withItem) root.AddComponent<::Item>().coolness = Value(coolness);
        // Walks down one new child per level: depth 1 puts the collider on a child of the tagged
        // root, depth 2 on a grandchild, and depth 0 would leave it on the root.
        SceneObject* holder = &root;
        for (int level = 0; level < depth; ++level)
            holder = &scene().CreateObject(name + " part", &holder->GetTransform());
        holder->AddComponent<platform::BoxCollider>().size = glm::vec3(0.5f);
        // The body sits with the collider and not on the root. Being kinematic it is not moved by
        // forces, so an item stays where the test puts it.
        holder->AddComponent<platform::Rigidbody>().isKinematic = true;
        if (withItem)
            root.GetComponent<::Item>()->collider = *holder->GetComponent<platform::BoxCollider>();
        return root;
    }
    WallDetection& Wall(glm::vec3 position) {
        platform::Scene::BuildScope build(scene());
        SceneObject& wall = scene().CreateObject("Wall");
        wall.GetTransform().SetPosition(position);
        // The wall has a trigger but no body of its own; the item brings the body.
        wall.AddComponent<platform::BoxCollider>().isTrigger = true;
        auto& detection = wall.AddComponent<WallDetection>();
        detection.onHitWall = onHitWall;
        detection.fxDisappear = platform::MakeTemplate("FxDisappear", [](SceneObject& root) {
            auto& system = root.AddComponent<platform::ParticleSystem>();
            system.main.playOnAwake = false;
            root.AddComponent<ParticleController>().particles = system;
        });
        return detection;
    }
    std::vector<SceneObject*> Effects() {
        std::vector<SceneObject*> effects;
        // Counts active roots only, so an effect that was switched off reads as gone just like one
        // that was destroyed.
        for (SceneObject* root : test.world.GetScene().RootObjects())
            if (root->Name() == "FxDisappear" && root->ActiveSelf()) effects.push_back(root);
        return effects;
    }

    AssetRegistry assets;
    testing_support::TestWorld test;
    SharedInt* score = nullptr;
    SharedInt* total = nullptr;
    Signal* onCool = nullptr;
    Signal* onLame = nullptr;
    Signal* onHitWall = nullptr;
    Signal* endAnimation = nullptr;
    SharedFloat* speed = nullptr;
    ConstFloat* limits = nullptr;
    SignalLog cools, lames, wallHits, ends;
    SceneObject* door = nullptr;
    PlayerMovement* movement = nullptr;
    DoorDetection* detector = nullptr;
    std::vector<std::string> handedOver;
};

TEST_F(DetectionTest, AnEntryAddsTheCoolnessWithinZeroAndTheTotal) {
    struct Case {
        int before;
        int total;
        int value;
        int after;
    };
    // The sum is clamped to the range from 0 to the total: 3 - 5 gives 0, 9 + 4 gives 10, and with
    // a total of 0 a gain of 5 still gives 0. A value of 0 changes nothing but counts as lame,
    // since cool starts at 1.
    const Case cases[] = {
        {3, 10, -5, 0}, {9, 10, 4, 10}, {2, 10, 3, 5}, {5, 10, 0, 5}, {0, 0, 5, 0}, {4, 10, -4, 0},
    };
    test.Step();  // the detector's first frame sets the score to 0
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.value));
        const bool cool = c.value >= 1;
        score->SetValue(c.before);
        total->SetValue(c.total);
        // Both bursts are stopped, so the one found playing later was started by this entry and
        // not by the previous row.
        detector->coolEnter->Stop();
        detector->lameEnter->Stop();
        const int coolsBefore = cools.count;
        const int lamesBefore = lames.count;
        // Items of earlier rows stay at the origin with their colliders off, so they add nothing.
        // The unique name shows that the last hand-over belongs to this row.
        const std::string name = "item" + std::to_string(n++);
        MakeItem(name, c.value, {0.0f, 0.0f, 0.0f});
        test.Step();
        EXPECT_EQ(score->Value(), c.after);
        EXPECT_EQ(cools.count - coolsBefore, cool ? 1 : 0);
        EXPECT_EQ(lames.count - lamesBefore, cool ? 0 : 1);
        EXPECT_EQ(detector->coolEnter->IsPlaying(), cool);
        EXPECT_EQ(detector->lameEnter->IsPlaying(), !cool);
        // Characters and props, cool or lame, all go on to the room.
        ASSERT_FALSE(handedOver.empty());
        EXPECT_EQ(handedOver.back(), name);
    }
}

TEST_F(DetectionTest, AnItemIsScoredOnceAndItsColliderIsTurnedOff) {
    test.Step();
    SceneObject& item = MakeItem("cool", 3, {0.0f, 0.0f, 0.0f}, "Prop");
    auto& collider =
        *item.GetTransform().GetChild(0).GetObject().GetComponent<platform::BoxCollider>();
    // Three frames of overlap must give the score of one entry: 3, not 9.
    test.Step(3);
    EXPECT_EQ(score->Value(), 3);
    EXPECT_FALSE(collider.Enabled());
    // Out and back in: nothing more.
    item.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    test.Step();
    item.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    test.Step();
    EXPECT_EQ(score->Value(), 3);
    EXPECT_EQ(cools.count, 1);
    EXPECT_EQ(handedOver, std::vector<std::string>{"cool"});
}

TEST_F(DetectionTest, OnlyACollidersOwnParentTaggedAsAnItemCounts) {
    test.Step();
    struct Case {
        std::string tag;
        int depth;
        bool withItem;
        bool colliderTurnedOff;
    };
    const Case cases[] = {
        {"Character", 2, true, false},  // a grandchild of the tagged root
        {"Untagged", 1, true, false},
        {"EndTrack", 1, true, false},
        {"Character", 1, false, true},  // tagged but no Item: off, not scored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " depth " + std::to_string(c.depth));
        SceneObject& item =
            MakeItem(c.tag + std::to_string(c.depth), 4, {0, 0, 0}, c.tag, c.depth, c.withItem);
        test.Step();
        // Passing true widens the search beyond active children, so the collider is found whatever
        // state the entry left the item in.
        auto* collider = item.GetComponentInChildren<platform::BoxCollider>(true);
        EXPECT_EQ(!collider->Enabled(), c.colliderTurnedOff);
        // The item is destroyed and a frame stepped, so it no longer overlaps the door when the
        // next row's item appears.
        scene().Destroy(item);
        test.Step();
    }
    // A tagged item whose collider sits on the root itself, with no parent.
    SceneObject& loose = scene().CreateObject("loose");
    loose.SetTag("Character");
    loose.AddComponent<::Item>().coolness = Value(4);
    loose.AddComponent<platform::BoxCollider>();
    loose.AddComponent<platform::Rigidbody>().isKinematic = true;
    test.Step();
    EXPECT_TRUE(loose.GetComponent<platform::BoxCollider>()->Enabled());
    // Checked once for the loop and the loose item together, as the score, the signals and the
    // hand-over list add up over the whole test.
    EXPECT_EQ(score->Value(), 0);
    EXPECT_EQ(cools.count + lames.count, 0);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(DetectionTest, TheScoreStartsAtZeroAndResetsBeforeALevel) {
    score->SetValue(7);
    test.Step();
    EXPECT_EQ(score->Value(), 0);
    MakeItem("cool", 5, {0, 0, 0});
    test.Step();
    ASSERT_EQ(score->Value(), 5);
    std::vector<int> notified;
    // The reset has to be announced as well as stored: listeners get exactly one call, with 0.
    score->AddChangeListener([&](int value) { notified.push_back(value); });
    detector->ResetScore();
    EXPECT_EQ(score->Value(), 0);
    EXPECT_EQ(notified, std::vector<int>{0});
}

TEST_F(DetectionTest, AWallRemovesTheItemWithItsEffectAndTheScoreStays) {
    test.Step();
    Wall({3.0f, 0.0f, 0.0f});
    score->SetValue(4);
    SceneObject& item = MakeItem("lame", -2, {3.2f, 0.5f, 0.0f});
    // Sets the collider apart from its root: (3.2, 0.5, 0) plus (-0.1, 0, 0.3) gives (3.1, 0.5,
    // 0.3), so the effect's position shows which of the two was used.
    item.GetTransform().GetChild(0).SetLocalPosition({-0.1f, 0.0f, 0.3f});
    // The wall destroys the item, so its fate is read through a checked reference and the plain
    // one is not used again.
    const platform::Ref<SceneObject> itemRef(item);
    test.Step();
    EXPECT_FALSE(itemRef.IsValid());
    EXPECT_EQ(wallHits.count, 1);
    EXPECT_EQ(score->Value(), 4);
    EXPECT_EQ(cools.count + lames.count, 0);
    EXPECT_TRUE(handedOver.empty());
    // The effect plays where the collider touched, not at the item's root.
    const auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    const glm::vec3 at = effects[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.1f, 1e-5f);
    EXPECT_NEAR(at.z, 0.3f, 1e-5f);
    EXPECT_TRUE(effects[0]->GetComponent<platform::ParticleSystem>()->IsPlaying());
    // The effect still shows after 115 frames, about 1.9 s, and is gone after five more, which
    // makes 2 s.
    test.Step(115);
    EXPECT_EQ(Effects().size(), 1u);
    test.Step(5);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(DetectionTest, AnEffectOutlivesTheWallThatMadeIt) {
    test.Step();
    WallDetection& wall = Wall({3.0f, 0.0f, 0.0f});
    MakeItem("lame", 0, {3.0f, 0.0f, 0.0f});
    test.Step();
    ASSERT_EQ(Effects().size(), 1u);
    // The wall goes while its effect is still playing. The effect must neither vanish with it nor
    // depend on it for its own removal, which is due within the 125 frames.
    scene().Destroy(wall.GetObject());
    test.Step(125);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(DetectionTest, AnItemMeetingAWallAndTheDoorTogetherIsEitherScoredOrGoneNeverBoth) {
    test.Step();
    Wall({0.0f, 0.0f, 0.0f});
    SceneObject& item = MakeItem("both", 3, {0.0f, 0.0f, 0.0f});
    const platform::Ref<SceneObject> itemRef(item);
    test.Step();
    const bool scored = score->Value() == 3;
    // Which trigger is told first is left open. Door first: the score is 3, the collider goes off
    // and the item remains. Wall first: the item is gone and the score stays 0. The two flags must
    // differ, so both together or neither would fail.
    EXPECT_NE(scored, !itemRef.IsValid());
    EXPECT_EQ(wallHits.count, scored ? 0 : 1);
    EXPECT_EQ(handedOver.size(), scored ? 1u : 0u);
}

TEST_F(DetectionTest, TheEndOfTheTrackStopsTheDoorWhenTheDoorsOwnColliderArrives) {
    struct Case {
        const char* frameTag;
        const char* rootTag;
        bool stops;
    };
    // The tag is read from the collider that arrives, not from the root that carries the body: a
    // "Player" root with an untagged frame passes the end without stopping.
    const Case cases[] = {{"Player", "Untagged", true}, {"Untagged", "Player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTag);
        door->GetTransform().GetChild(1).GetObject().SetTag(c.frameTag);
        door->SetTag(c.rootTag);
        SceneObject& end = scene().CreateObject("End");
        end.SetTag("EndTrack");
        end.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        end.AddComponent<platform::BoxCollider>().isTrigger = true;
        end.AddComponent<EndTrackDetection>().endAnimation = endAnimation;
        speed->SetValue(6.0f);
        // Brings the door back to the start, since the previous row left it further down the
        // track.
        door->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        const int endsBefore = ends.count;
        test.Step();
        movement->BeginMovement();
        // At speed 6 the door covers 0.1 a frame, so 60 frames would take it to about 6, well
        // beyond the trigger at 3.
        test.Step(60);
        EXPECT_EQ(!movement->IsMoving(), c.stops);
        EXPECT_EQ(ends.count - endsBefore, c.stops ? 1 : 0);
        if (c.stops) {
            // Stopped as the frame reached the trigger's near face, and stays there.
            const float z = door->GetTransform().Position().z;
            // The frame's front is 0.1 ahead of the door's origin and a frame of travel is 0.1, so
            // the range leaves room for about one frame around the moment of contact.
            EXPECT_GE(z, 2.35f);
            EXPECT_LE(z, 2.55f);
            test.Step(30);
            EXPECT_FLOAT_EQ(door->GetTransform().Position().z, z);
        }
        // In the row that does not stop, the door is still moving here and would run on into the
        // clean-up frame.
        movement->StopMovement();
        scene().Destroy(end);
        test.Step();
    }
}

TEST(DoorFrameControllerTest, ResizePlacesTheFourJointsFromWidthAndHeight) {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    SceneObject& frame = scene.CreateObject("DoorFrame");
    SceneObject& rig = scene.CreateObject("Rig", &frame.GetTransform());
    auto joint = [&](const char* name, SceneObject& parent) -> SceneObject& {
        return scene.CreateObject(name, &parent.GetTransform());
    };
    // Three joints form a chain, each the parent of the next, so the positions checked below are
    // offsets from the parent and not places in the world.
    SceneObject& bottomLeft = joint("DoorFrame_BottomLeft_JNT", rig);
    SceneObject& topLeft = joint("DoorFrame_TopLeft_JNT", bottomLeft);
    SceneObject& topRight = joint("DoorFrame_TopRight_JNT", topLeft);
    // A child of the rig, created after the bottom-left branch. A depth-first search would go down
    // that branch and meet the decoy, four levels below the rig, before this joint.
    SceneObject& bottomRight = joint("DoorFrame_BottomRight_JNT", rig);
    // A decoy further down with a joint's name is not taken: the search is breadth-first.
    joint("DoorFrame_BottomRight_JNT", topRight);
    auto& controller = frame.AddComponent<DoorFrameController>();
    controller.Width = 3.0f;
    controller.Height = 4.0f;
    controller.Resize();
    // With width 3 and height 4, the height goes into the top-left joint's y, the bottom-left
    // joint takes minus half the width, -1.5, and both right joints take minus the whole width,
    // -3.
    EXPECT_EQ(topLeft.GetTransform().LocalPosition(), glm::vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(bottomLeft.GetTransform().LocalPosition(), glm::vec3(-1.5f, 0.0f, 0.0f));
    EXPECT_EQ(topRight.GetTransform().LocalPosition(), glm::vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_EQ(bottomRight.GetTransform().LocalPosition(), glm::vec3(-3.0f, 0.0f, 0.0f));

    // Joints found once are kept; a missing joint is left out without harm.
    scene.DestroyImmediate(topRight);
    controller.Width = 2.0f;
    controller.Resize();
    EXPECT_EQ(bottomLeft.GetTransform().LocalPosition(), glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(bottomRight.GetTransform().LocalPosition(), glm::vec3(-2.0f, 0.0f, 0.0f));
}

}  // namespace
