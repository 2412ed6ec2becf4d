#include "platform/physics/physics_world.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::SphereCollider;

/// Records the trigger entries its object receives and runs an optional reaction.
struct Probe : platform::Component {
    std::vector<std::string> entered;
    std::function<void(Collider&)> reaction;

    void OnTriggerEntered(Collider& other) override {
        entered.push_back(other.GetObject().Name());
        if (reaction) reaction(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    platform::PhysicsWorld& physics = test.world.Physics();

    SceneObject& Box(const std::string& name, glm::vec3 position, bool trigger,
                     bool withBody = false) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().isTrigger = trigger;
        if (withBody) Kinematic(object);
        object.AddComponent<Probe>();
        return object;
    }
    static Rigidbody& Kinematic(SceneObject& object) {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    }
    static Probe& ProbeOf(SceneObject& object) { return *object.GetComponent<Probe>(); }
    static void Place(SceneObject& object, glm::vec3 position) {
        object.GetTransform().SetPosition(position);
    }
};

TEST_F(PhysicsTest, OneEntryPerOverlapStartAndAnotherAfterLeavingAndComingBack) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    SceneObject& item = Box("item", {0, 0, 5}, false, true);
    Rigidbody& body = *item.GetComponent<Rigidbody>();
    body.isKinematic = false;
    body.useGravity = false;
    body.velocity = {0, 0, -6};  // passes through the 1 m gate in about 20 frames
    test.Step(90);
    EXPECT_EQ(ProbeOf(gate).entered, std::vector<std::string>{"item"});
    // The solid side is not told.
    EXPECT_TRUE(ProbeOf(item).entered.empty());

    body.velocity = {0, 0, 0};
    Place(item, {0, 0, 0.2f});
    test.Step(3);
    EXPECT_EQ(ProbeOf(gate).entered.size(), 2u);
}

TEST_F(PhysicsTest, WhoIsToldDependsOnTriggersAndBodies) {
    struct Case {
        const char* label;
        bool aTrigger, aBody, bTrigger, bBody;
        std::size_t aEntries, bEntries;
    };
    const Case cases[] = {
        {"trigger meets body", true, false, false, true, 1, 0},
        {"body trigger meets static solid", true, true, false, false, 1, 0},
        {"two triggers, one body", true, true, true, false, 1, 1},
        {"no trigger", false, true, false, true, 0, 0},
        {"no body", true, false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& a = Box("a", {0, 0, 0}, c.aTrigger, c.aBody);
        SceneObject& b = Box("b", {0.5f, 0, 0}, c.bTrigger, c.bBody);
        test.Step();
        EXPECT_EQ(ProbeOf(a).entered.size(), c.aEntries);
        EXPECT_EQ(ProbeOf(b).entered.size(), c.bEntries);
        scene.DestroyImmediate(a);
        scene.DestroyImmediate(b);
    }
}

TEST_F(PhysicsTest, EveryComponentOfTheTriggersObjectIsTold) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    Probe& second = gate.AddComponent<Probe>();
    Box("item", {0, 0, 0}, false, true);
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered.size(), 1u);
    EXPECT_EQ(second.entered.size(), 1u);
}

TEST_F(PhysicsTest, ABodyOnAnAncestorCounts) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    SceneObject& character = scene.CreateObject("character");
    Kinematic(character);
    SceneObject& part = scene.CreateObject("part", &character.GetTransform());
    part.AddComponent<SphereCollider>();
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered, std::vector<std::string>{"part"});
}

TEST_F(PhysicsTest, ADisabledColliderGivesNothingAndEntersAgainWhenEnabled) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    SceneObject& item = Box("item", {0, 0, 0}, false, true);
    test.Step();
    ASSERT_EQ(ProbeOf(gate).entered.size(), 1u);

    item.GetComponent<BoxCollider>()->SetEnabled(false);
    test.Step(2);
    EXPECT_EQ(ProbeOf(gate).entered.size(), 1u);
    item.GetComponent<BoxCollider>()->SetEnabled(true);
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered.size(), 2u);

    // Off and on again between two steps counts as leaving too.
    gate.GetComponent<BoxCollider>()->SetEnabled(false);
    gate.GetComponent<BoxCollider>()->SetEnabled(true);
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered.size(), 3u);

    // So does deactivating the object.
    item.SetActive(false);
    test.Step();
    item.SetActive(true);
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered.size(), 4u);
}

TEST_F(PhysicsTest, HandlersMayDestroyAndDisableWhileEventsAreDelivered) {
    // Two gates overlap two items in one step. The first gate to hear of an item destroys it
    // at once, and disables the other item's collider: the remaining entries are dropped
    // instead of reaching freed or disabled colliders.
    SceneObject& gateA = Box("gateA", {0, 0, 0}, true);
    SceneObject& gateB = Box("gateB", {0, 0, 0.1f}, true);
    SceneObject& first = Box("first", {0, 0, 0}, false, true);
    SceneObject& second = Box("second", {0, 0, 0.1f}, false, true);
    int reactions = 0;
    auto handler = [&](Collider& other) {
        ++reactions;
        SceneObject& hit = other.GetObject();
        if (hit.Name() == "first")
            scene.DestroyImmediate(hit);
        else
            other.SetEnabled(false);
    };
    ProbeOf(gateA).reaction = handler;
    ProbeOf(gateB).reaction = handler;
    platform::Ref<SceneObject> firstRef(first);
    test.Step();
    EXPECT_EQ(reactions, 2);
    EXPECT_FALSE(firstRef.IsValid());
    EXPECT_FALSE(second.GetComponent<BoxCollider>()->Enabled());
    test.Step(3);
    EXPECT_EQ(reactions, 2);

    // A handler that destroys its own trigger's object; the other gate still hears of it.
    ProbeOf(gateA).reaction = [&](Collider&) { scene.DestroyImmediate(gateA); };
    ProbeOf(gateB).reaction = nullptr;
    platform::Ref<SceneObject> gateARef(gateA);
    second.GetComponent<BoxCollider>()->SetEnabled(true);
    test.Step();
    EXPECT_FALSE(gateARef.IsValid());
    EXPECT_EQ(ProbeOf(gateB).entered, std::vector<std::string>{"second"});
}

TEST_F(PhysicsTest, BodiesIntegrateVelocityAndGravityUnlessKinematic) {
    struct Case {
        bool kinematic, gravity;
        glm::vec3 expected;
    };
    const float t = 0.5f;  // 30 frames
    const float g = -9.81f;
    const Case cases[] = {
        {false, false, {1.0f * t, 0, 0}},
        {false, true, {1.0f * t, 0.5f * g * t * t, 0}},
        {true, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& object = scene.CreateObject("body");
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.isKinematic = c.kinematic;
        body.useGravity = c.gravity;
        body.velocity = {1, 0, 0};
        test.Step(30);
        // Semi-implicit Euler at 60 Hz drifts from the exact fall by a frame's worth.
        EXPECT_NEAR(object.GetTransform().Position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(object.GetTransform().Position().y, c.expected.y, 0.05f);
        scene.DestroyImmediate(object);
    }
    EXPECT_EQ(physics.gravity, glm::vec3(0, -9.81f, 0));
}

TEST_F(PhysicsTest, ShapesFollowCentreSizeScaleAndRotation) {
    struct Case {
        const char* label;
        glm::vec3 itemPosition;
        float itemRadius;
        bool enters;
    };
    // The gate: a box of size (2, 2, 2) centred at local (0, 0, 1), on an object scaled by 2
    // and turned 45 degrees about y, at the origin. In world space it is a cube of side 4
    // about (sqrt 2, 0, sqrt 2), turned so that its corners point along x and z.
    const Case cases[] = {
        {"inside", {1.4f, 0, 1.4f}, 0.1f, true},
        {"past the unscaled size, inside the scaled one", {1.4f, 1.8f, 1.4f}, 0.1f, true},
        {"in the world bounds, beyond the turned face", {-1.2f, 0, 3.8f}, 0.1f, false},
        {"touching the far corner", {1.414f + 2.828f + 0.4f, 0, 1.414f}, 0.5f, true},
        {"clear of the far corner", {1.414f + 2.828f + 0.6f, 0, 1.414f}, 0.5f, false},
    };
    SceneObject& gate = scene.CreateObject("gate");
    gate.GetTransform().SetLocalScale(glm::vec3(2.0f));
    gate.GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    BoxCollider& box = gate.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = glm::vec3(2.0f);
    box.center = {0, 0, 1};
    Probe& probe = gate.AddComponent<Probe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        probe.entered.clear();
        SceneObject& item = scene.CreateObject("item");
        item.GetTransform().SetPosition(c.itemPosition);
        item.AddComponent<SphereCollider>().radius = c.itemRadius;
        Kinematic(item);
        test.Step();
        EXPECT_EQ(probe.entered.size(), c.enters ? 1u : 0u);
        scene.DestroyImmediate(item);
    }
}

TEST_F(PhysicsTest, TurnedBoxesMeetOnlyWhereTheyTouch) {
    // Two unit cubes 1.3 apart: their world bounds overlap once one is turned 45 degrees about
    // y, but the cubes themselves only meet when they come closer.
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    gate.GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    SceneObject& item = Box("item", {1.3f, 0, 0.9f}, false, true);
    test.Step();
    EXPECT_TRUE(ProbeOf(gate).entered.empty());
    Place(item, {1.1f, 0, 0});
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered.size(), 1u);
}

TEST_F(PhysicsTest, SweepFindsTheSamePairsAsComparingEveryPair) {
    // Many sphere triggers with bodies, moved about at random: after each step the overlap
    // count equals a brute-force count, and each new overlap gave one entry to each side.
    platform::Random random(7);
    struct Item {
        SceneObject* object;
        float radius;
    };
    std::vector<Item> items;
    for (int i = 0; i < 200; ++i) {
        SceneObject& object = scene.CreateObject("s" + std::to_string(i));
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = random.Range(0.2f, 1.5f);
        Kinematic(object);
        object.AddComponent<Probe>();
        items.push_back({&object, sphere.radius});
    }
    std::size_t expectedEntries = 0;
    std::vector<char> before(items.size() * items.size(), 0);
    for (int step = 0; step < 12; ++step) {
        for (Item& item : items) {
            if (step > 0 && random.Value() < 0.7f) continue;
            item.object->GetTransform().SetPosition(
                {random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(0.0f, 60.0f)});
        }
        std::size_t overlapping = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const glm::vec3 gap = items[i].object->GetTransform().Position() -
                                      items[j].object->GetTransform().Position();
                const float reach = items[i].radius + items[j].radius;
                const bool now = glm::dot(gap, gap) <= reach * reach;
                overlapping += now;
                if (now && !before[i * items.size() + j]) expectedEntries += 2;
                before[i * items.size() + j] = now;
            }
        test.Step();
        ASSERT_EQ(physics.OverlapCount(), overlapping) << "step " << step;
    }
    std::size_t entries = 0;
    for (Item& item : items) entries += ProbeOf(*item.object).entered.size();
    EXPECT_EQ(entries, expectedEntries);
}

}  // namespace

namespace {

// A moving box is carried along with its turn and size kept from step to step; when either
// changes while it moves, it meets by its new shape.
TEST_F(PhysicsTest, AMovingBoxThatGrowsOrTurnsMeetsByItsNewShape) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    BoxCollider& box = *gate.GetComponent<BoxCollider>();
    box.size = {0.5f, 1.0f, 0.5f};
    Box("wide", {1.0f, 0, 0}, false, true).GetComponent<BoxCollider>()->size = glm::vec3(0.6f);
    Box("turned", {1.0f, 0, 10.0f}, false, true).GetComponent<BoxCollider>()->size =
        glm::vec3(0.6f);
    float z = 0.0f;
    const auto carry = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            z += 0.001f;
            Place(gate, {0, 0, z});
            test.Step();
        }
    };
    carry(3);
    EXPECT_TRUE(ProbeOf(gate).entered.empty());
    box.size = {1.6f, 1.0f, 0.5f};  // now reaches x 0.8, past the item's edge at 0.7
    carry(2);
    EXPECT_EQ(ProbeOf(gate).entered, std::vector<std::string>{"wide"});

    z = 10.0f;
    box.size = {0.5f, 1.0f, 2.0f};  // long along z: reaches x 0.25 only
    carry(3);
    EXPECT_EQ(ProbeOf(gate).entered.size(), 1u);
    gate.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    carry(2);
    EXPECT_EQ(ProbeOf(gate).entered, (std::vector<std::string>{"wide", "turned"}));
}

// Colliders that settled into the static set must still be seen when they, or a parent of
// theirs, move later, and when a body arrives under them.
TEST_F(PhysicsTest, SettledCollidersAreSeenAgainWhenTheyOrTheirParentsMove) {
    SceneObject& gate = Box("gate", {0, 0, 0}, true);
    SceneObject& holder = scene.CreateObject("holder");
    holder.GetTransform().SetPosition({0, 0, 50});
    SceneObject& item = Box("item", {0, 0, 0}, false, true);
    item.GetTransform().SetParent(&holder.GetTransform(), false);
    test.Step(40);  // long enough for everything to settle
    EXPECT_EQ(physics.MovingCount(), 0u);
    EXPECT_TRUE(ProbeOf(gate).entered.empty());

    holder.GetTransform().SetPosition({0, 0, 0.2f});  // the parent moves, the item with it
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered, std::vector<std::string>{"item"});

    // A body-less box settles on the gate: nothing, until a body comes under it.
    SceneObject& plain = Box("plain", {0, 0, 0.1f}, false);
    test.Step(40);
    EXPECT_EQ(ProbeOf(gate).entered.size(), 1u);
    Kinematic(plain);
    test.Step();
    EXPECT_EQ(ProbeOf(gate).entered, (std::vector<std::string>{"item", "plain"}));
}

// A body at rest sleeps; writing its velocity wakes it.
TEST_F(PhysicsTest, ARestingBodyMovesAgainWhenItsVelocityIsWritten) {
    SceneObject& ball = scene.CreateObject("ball");
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    test.Step(3);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0.0f));
    body.velocity = {0, 0, 6};
    test.Step(10);
    EXPECT_NEAR(ball.GetTransform().Position().z, 1.0f, 1e-4f);
    body.velocity *= 0.0f;
    test.Step(3);
    EXPECT_NEAR(ball.GetTransform().Position().z, 1.0f, 1e-4f);
    body.useGravity = true;
    test.Step();
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

}  // namespace

namespace {

// A trigger that walks a long track of settled items as the door does, with the moves that
// could trip a structure that follows it from step to step: forward and back a little, a jump
// far ahead and one back to the start, items added ahead of it and taken away while it walks,
// one moved into its path. After every step the items it was told of are those whose boxes
// began to overlap its box (boxes not turned, placed off the grid so that none just touch).
TEST_F(PhysicsTest, ATriggerWalkingTheTrackIsToldOfExactlyTheItemsItBeginsToOverlap) {
    constexpr glm::vec3 kItemSize{0.6f, 1.0f, 0.4f};
    constexpr glm::vec3 kTriggerSize{1.2f, 1.0f, 0.5f};
    platform::Random random(11);
    std::vector<SceneObject*> items;
    auto addItem = [&](glm::vec3 place) {
        SceneObject& item = scene.CreateObject("i" + std::to_string(items.size()));
        item.GetTransform().SetPosition(place);
        item.AddComponent<BoxCollider>().size = kItemSize;
        Kinematic(item);
        items.push_back(&item);
    };
    for (int i = 0; i < 300; ++i)
        addItem({random.Range(-1.5f, 1.5f), 0.0f, 0.37f + 0.9f * static_cast<float>(i)});
    SceneObject& trigger = scene.CreateObject("trigger");
    BoxCollider& triggerBox = trigger.AddComponent<BoxCollider>();
    triggerBox.isTrigger = true;
    triggerBox.size = kTriggerSize;
    Probe& probe = trigger.AddComponent<Probe>();

    glm::vec3 at{0.0f, 0.0f, 0.013f};
    std::vector<char> before;
    auto overlaps = [&](const SceneObject& item) {
        if (!item.ActiveInHierarchy()) return false;
        const glm::vec3 gap = glm::abs(item.GetTransform().Position() - at);
        const glm::vec3 reach = 0.5f * (kItemSize + kTriggerSize);
        return gap.x <= reach.x && gap.y <= reach.y && gap.z <= reach.z;
    };
    int step = 0;
    auto walk = [&](int steps, float by) {
        for (int s = 0; s < steps; ++s, ++step) {
            at.z += by;
            at.x = std::sin(0.05f * static_cast<float>(step)) * 1.4f;
            trigger.GetTransform().SetPosition(at);
            probe.entered.clear();
            test.Step();
            std::vector<std::string> expected;
            before.resize(items.size(), 0);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const bool now = overlaps(*items[i]);
                if (now && !before[i]) expected.push_back(items[i]->Name());
                before[i] = now;
            }
            std::sort(expected.begin(), expected.end());
            std::sort(probe.entered.begin(), probe.entered.end());
            ASSERT_EQ(probe.entered, expected) << "step " << step << " at z " << at.z;
        }
    };
    walk(120, 0.1f);  // forward at the door's speed
    walk(60, -0.1f);  // and back
    walk(1, 150.0f);  // a jump far ahead
    walk(40, 0.1f);
    walk(1, -157.0f);  // back near the start (a retry)
    walk(30, 0.1f);
    // Items added ahead of it (they join the sorted set) and some ahead taken away.
    for (int i = 0; i < 20; ++i)
        addItem({random.Range(-1.5f, 1.5f), 0.0f, 3.21f + 0.45f * static_cast<float>(i)});
    items[8]->SetActive(false);
    scene.DestroyImmediate(*items[9]);
    items.erase(items.begin() + 9);
    before.erase(before.begin() + 9);
    walk(80, 0.1f);
    // An item moved into its path and left there long enough to settle again.
    items[40]->GetTransform().SetPosition({0.0f, 0.0f, at.z + 6.0f});
    walk(120, 0.1f);
    items[8]->SetActive(true);  // back behind it: no entry
    walk(20, -0.1f);
    EXPECT_EQ(physics.MovingCount(), 1u);
}

}  // namespace
