/*
 * Checks transforms: how local values combine along the parent chain, reparenting, sibling order,
 * LookAt, Euler conversion and the caching of world poses. Expected poses come from glm matrices
 * built by Trs or are small enough to work out by hand. They are compared with a tolerance, except
 * in the test that compares matrices bit by bit. The tests change a transform and read it back
 * without stepping a frame, so a change has to show in the very next read.
 */
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "support/expect_math.h"
#include "support/test_world.h"

using platform::EulerFromQuat;
using platform::QuatFromEuler;
using platform::Transform;

namespace {

using testing_support::ExpectNear;

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    testing_support::ExpectSameRotation(actual, expected, 1e-4f);
}

// Applied to a point from right to left: scale first, then rotation, then translation. Another
// order would give a different matrix.
glm::mat4 Trs(const glm::vec3& t, const glm::quat& r, const glm::vec3& s) {
    return glm::translate(glm::mat4(1), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
}

struct TransformTest : ::testing::Test {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
};

TEST_F(TransformTest, WorldPoseFollowsTheParentChainLikeMatrices) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    auto& grandchild = scene.CreateObject("grandchild", &child.GetTransform());

    const glm::quat parentRotation = QuatFromEuler({10, 45, 0});
    const glm::quat childRotation = QuatFromEuler({0, -30, 20});
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalRotation(parentRotation);
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 1, 4});
    child.GetTransform().SetLocalRotation(childRotation);
    child.GetTransform().SetLocalScale({1, 3, 1});
    grandchild.GetTransform().SetLocalPosition({-1, 0, 2});

    // The outermost parent stands on the left. The last column of the product is the grandchild's
    // origin in world space, which is why expected[3] is compared with its position.
    const glm::mat4 expected = Trs({1, 2, 3}, parentRotation, {2, 2, 2}) *
                               Trs({0, 1, 4}, childRotation, {1, 3, 1}) *
                               Trs({-1, 0, 2}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    ExpectNear(grandchild.GetTransform().Position(), glm::vec3(expected[3]));
    ExpectSameRotation(grandchild.GetTransform().Rotation(), parentRotation * childRotation);
    // Scales multiply per axis along the chain: 2 * 1, 2 * 3 and 2 * 1.
    ExpectNear(child.GetTransform().LossyScale(), {2, 6, 2});

    // Setting world values writes the local ones that give them.
    grandchild.GetTransform().SetPosition({5, 5, 5});
    ExpectNear(grandchild.GetTransform().Position(), {5, 5, 5});
    const glm::quat target = QuatFromEuler({0, 90, 0});
    // The target is a world rotation, so the turns of both parents have to be taken out before it
    // is stored as a local one.
    grandchild.GetTransform().SetRotation(target);
    ExpectSameRotation(grandchild.GetTransform().Rotation(), target);
}

TEST_F(TransformTest, APlacedOnlyMatrixIsTheGeneralProductToTheBit) {
    // Parts that are only placed take a short way to their matrix; it must be the product's
    // every bit, zeros' signs included, and the general product must still serve the rest.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // The first four cases have no turn and unit scale. The third writes two zeros of its rotation
    // as negative zeros, which compare equal to the identity but differ in bits. The last two add
    // a turn and a scale, so a position alone cannot give their matrix.
    const Case cases[] = {
        {{1.5f, -2.25f, 40000.3f}, glm::quat(1, 0, 0, 0), glm::vec3(1)},
        {{-0.0f, 0.0f, -0.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1)},
        {{-0.0f, 3.0f, -1e-30f}, glm::quat(1, -0.0f, 0, -0.0f), glm::vec3(1)},
        {{inf, 0.0f, 1.0f}, glm::quat(1, 0, 0, 0), glm::vec3(1)},
        {{1, 2, 3}, QuatFromEuler({0, 30, 0}), glm::vec3(1)},
        {{1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 2, 1}},
    };
    auto& object = scene.CreateObject("part");
    for (const Case& c : cases) {
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(c.position);
        transform.SetLocalRotation(c.rotation);
        transform.SetLocalScale(c.scale);
        // Built from the values read back, not from the case, so anything the setters do to a
        // value affects both sides alike.
        const glm::mat4 expected =
            Trs(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
        const glm::mat4 actual = transform.LocalMatrix();
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.y << " "
                                        << c.position.z << " " << c.rotation.w << " " << c.scale.y);
        // Bytes are compared because == would treat 0 and -0 as equal and would reject equal NaNs.
        // The infinite position produces NaNs, since the product multiplies infinity by zero.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(glm::mat4)), 0);
    }
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});

    auto& kept = scene.CreateObject("kept");
    kept.GetTransform().SetPosition({1, 2, 3});
    // With true the world pose is kept, so the local values must change: under a parent of scale 2
    // the local scale becomes 0.5, which brings the world scale back to 1.
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    ExpectNear(kept.GetTransform().LossyScale(), {1, 1, 1});
    ExpectSameRotation(kept.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));

    auto& local = scene.CreateObject("local");
    local.GetTransform().SetPosition({1, 0, 0});
    // With false the local values are kept and the world pose moves. The local (1, 0, 0) is scaled
    // to (2, 0, 0), turned by the yaw of 90 to (0, 0, -2) and shifted to (10, 0, -2).
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(local.GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(
        local.GetTransform().Position(),
        glm::vec3(Trs({10, 0, 0}, QuatFromEuler({0, 90, 0}), {2, 2, 2}) * glm::vec4(1, 0, 0, 1)));

    // Detaching keeps the world pose as well, puts the object at the end of the root list and
    // leaves "local" as the parent's child 0.
    kept.GetTransform().Detach();
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(kept.GetTransform().Parent(), nullptr);
    EXPECT_EQ(scene.RootObjects().back(), &kept);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &local.GetTransform());
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    auto& parent = scene.CreateObject("parent");
    for (const char* name : {"a", "b", "c"}) scene.CreateObject(name, &parent.GetTransform());
    ASSERT_EQ(parent.GetTransform().ChildCount(), 3);
    EXPECT_EQ(parent.GetTransform().GetChild(0).Name(), "a");
    EXPECT_EQ(parent.GetTransform().GetChild(2).Name(), "c");
    parent.GetTransform().GetChild(2).SetSiblingIndex(0);
    EXPECT_EQ(parent.GetTransform().GetChild(0).Name(), "c");
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUpright) {
    struct Case {
        const char* label;
        glm::vec3 target;
        glm::vec3 up;  // where the +y axis ends up
    };
    // In the second case the direction (3, 4, 0) has length 5, so forward is (0.6, 0.8, 0). The
    // expected up is the perpendicular that still leans towards +y.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, {0, 1, 0}},
        {"to the right and above", {3, 4, 0}, {-0.8f, 0.6f, 0}},
        // Along the world's up no up can stay upright: it leans along +z instead.
        {"straight up", {0, 7, 0}, {0, 0, 1}},
    };
    auto& parent = scene.CreateObject("parent");
    // The turned parent makes a world rotation differ from a local one. Storing the world result
    // as the local rotation would leave the looker 90 degrees off.
    parent.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    auto& looker = scene.CreateObject("looker", &parent.GetTransform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        looker.GetTransform().LookAt(c.target);
        const glm::quat turn = looker.GetTransform().Rotation();
        // The looker sits at the world origin, so the direction to the target is the target
        // itself, normalised.
        ExpectNear(turn * glm::vec3(0, 0, 1), glm::normalize(c.target));
        ExpectNear(turn * glm::vec3(0, 1, 0), c.up);
    }
    const glm::quat before = looker.GetTransform().Rotation();
    looker.GetTransform().LookAt({0, 0, 0});  // its own position: nothing to face
    ExpectSameRotation(looker.GetTransform().Rotation(), before);
}

TEST(EulerAngles, RoundTripAndKnownRotations) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;  // where the +z axis ends up
    };
    // For the pitch case the numbers are -sin 33 = -0.5446 and cos 33 = 0.8387, so a positive x
    // angle tips forward downwards. The yaw of 270 must come back as 270, not as -90.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},               // yaw right
        {{33, 0, 0}, {0, -0.5446f, 0.8387f}},  // pitch down
        {{0, 270, 0}, {-1, 0, 0}},
        {{0, 45, 0}, {0.7071f, 0, 0.7071f}},
    };
    for (const Case& c : cases) {
        const glm::quat q = QuatFromEuler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(EulerFromQuat(q), c.euler, 1e-2f);
    }
    // Negative angles come back in [0, 360).
    ExpectNear(EulerFromQuat(QuatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-2f);
    // Roll is applied first, then pitch, then yaw.
    const glm::vec3 mixed{20, 30, 40};
    ExpectSameRotation(QuatFromEuler(mixed), QuatFromEuler({0, 30, 0}) * QuatFromEuler({20, 0, 0}) *
                                                 QuatFromEuler({0, 0, 40}));
    // The three angles come back unchanged because the pitch of 20 is well within 90 degrees. At
    // 90 degrees yaw and roll turn about the same axis and can no longer be told apart.
    ExpectNear(EulerFromQuat(QuatFromEuler(mixed)), mixed, 1e-2f);
}

}  // namespace

namespace {

// The cache must follow every change: a parent moved after its child was read, a parent of a
// parent, a reparenting, a sibling order change, and a child that was read in between.
TEST_F(TransformTest, CachedWorldPosesFollowEveryChangeAbove) {
    auto& root = scene.CreateObject("root");
    auto& middle = scene.CreateObject("middle", &root.GetTransform());
    auto& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    auto& other = scene.CreateObject("other");
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    // This read matters: it fills the cached poses before anything moves. Without it the next read
    // would be a first calculation and could not reveal a stale value.
    ExpectNear(leaf.GetTransform().Position(), {0, 0, 1});

    root.GetTransform().SetLocalPosition({5, 0, 0});
    ExpectNear(leaf.GetTransform().Position(), {5, 0, 1});
    // Read the middle only, then change the root: the leaf below a clean middle is stale too.
    ExpectNear(middle.GetTransform().Position(), {5, 0, 0});
    root.GetTransform().SetLocalRotation(QuatFromEuler({0, 90, 0}));
    // The yaw of 90 turns the leaf's offset (0, 0, 1) into (1, 0, 0), which added to the root at x
    // 5 gives x 6.
    ExpectNear(leaf.GetTransform().Position(), {6, 0, 0});
    middle.GetTransform().SetLocalScale({2, 2, 2});
    // The middle's scale doubles the offset to 2, so x becomes 7, although the leaf's own local
    // values have not changed.
    ExpectNear(leaf.GetTransform().Position(), {7, 0, 0});

    other.GetTransform().SetPosition({0, 10, 0});
    // The leaf keeps its local (0, 0, 1), drops the old chain's turn and scale, and lands at (0,
    // 10, 1).
    leaf.GetTransform().SetParent(&other.GetTransform(), false);
    ExpectNear(leaf.GetTransform().Position(), {0, 10, 1});
    // The leaf was read just before this, so its pose is cached under the new parent. Moving that
    // parent must make it stale too.
    other.GetTransform().SetPosition({0, 20, 0});
    ExpectNear(leaf.GetTransform().Position(), {0, 20, 1});
    // The matrix and the position must agree after the same change.
    ExpectNear(glm::vec3(leaf.GetTransform().LocalToWorldMatrix()[3]), {0, 20, 1});
}

TEST_F(TransformTest, ChildrenLeaveByTheirPlaceAndTheRestKeepTheirOrder) {
    auto& parent = scene.CreateObject("parent");
    std::vector<platform::SceneObject*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(&scene.CreateObject(std::to_string(i), &parent.GetTransform()));
    // From here on, children[0] and children[3] point at destroyed objects and must not be used.
    scene.DestroyImmediate(*children[0]);
    scene.DestroyImmediate(*children[3]);
    children[4]->GetTransform().SetParent(nullptr);
    ASSERT_EQ(parent.GetTransform().ChildCount(), 3);
    std::string order;
    for (const Transform* child : parent.GetTransform().Children()) order += child->Name();
    EXPECT_EQ(order, "125");
    // Child "5" began at index 5. Three siblings before it have left, so its index must have
    // dropped to 2.
    EXPECT_EQ(children[5]->GetTransform().SiblingIndex(), 2);
    children[5]->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(parent.GetTransform().GetChild(0).Name(), "5");
    // The order is now 5, 1, 2. Moving one child to the front must also renumber the siblings it
    // passed.
    EXPECT_EQ(children[2]->GetTransform().SiblingIndex(), 2);
}

}  // namespace
