/*
 * Exercises a set of helpers for transforms, names, tags, layers, components, vectors, rectangles,
 * random draws, preferences and camera geometry. Tests that need objects build a small tree in a
 * fresh world, call a helper and compare the result with values worked out by hand. Destroying
 * children takes effect when the world steps, so that test checks before and after a step. The
 * small component types declared between the tests exist to be copied, searched for or measured.
 */
#include "utility/engine_utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace {

using platform::SceneObject;
using platform::Transform;

// Tighter than the shared default: these are exact ratios and sums.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    testing_support::ExpectNear(actual, expected, tolerance);
}

class EngineUtilitiesTest : public ::testing::Test {
protected:
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr,
                      const std::string& tag = "Untagged") {
        SceneObject& object =
            world.scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object.SetTag(tag);
        return object;
    }

    testing_support::TestWorld world;
};

TEST_F(EngineUtilitiesTest, SettersReplaceOnlyTheGivenComponents) {
    Transform& t = Make("a").GetTransform();
    t.SetPosition({1, 1, 1});
    // An omitted or nullopt component keeps its old value, so this changes y and leaves x and z at
    // 1.
    EngineUtilities::SetPosition(t, std::nullopt, 2.0f);
    ExpectVec(t.Position(), {1, 2, 1});
    // SetLocalPosition returns the transform it changed, so setters can be nested; the empty
    // braces skip x and y.
    EngineUtilities::SetLocalScale(EngineUtilities::SetLocalPosition(t, 5.0f), {}, {}, 3.0f);
    ExpectVec(t.LocalPosition(), {5, 2, 1});
    ExpectVec(t.LocalScale(), {1, 1, 3});
    EngineUtilities::SetEulerAngles(t, {}, 90.0f);
    ExpectVec(t.EulerAngles(), {0, 90, 0}, 1e-3f);

    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(EngineUtilities::Change3(v), v);
    EXPECT_EQ(EngineUtilities::Change3(v, {}, 7.0f), glm::vec3(1, 7, 3));
    EXPECT_EQ(EngineUtilities::Change2({1, 2}, 0.0f), glm::vec2(0, 2));
    EXPECT_EQ(EngineUtilities::Change4({1, 2, 3, 4}, {}, {}, {}, 9.0f), glm::vec4(1, 2, 3, 9));
    EXPECT_EQ(EngineUtilities::ChangeAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f),
              glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(EngineUtilitiesTest, LossyScaleUnderAScaledParent) {
    SceneObject& parent = Make("parent");
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    SceneObject& child = Make("child", &parent);
    // The local scale becomes the wanted world scale over the parent's: 1 / 2 gives 0.5.
    EngineUtilities::SetLossyScale(child.GetTransform(), 1.0f, 1.0f, 1.0f);
    ExpectVec(child.GetTransform().LocalScale(), glm::vec3(0.5f));
    EngineUtilities::SetLossyScale(child.GetTransform(), {}, 4.0f);
    ExpectVec(child.GetTransform().LocalScale(), {0.5f, 2.0f, 0.5f});
}

TEST_F(EngineUtilitiesTest, ScaleAroundUsesTheXRatioOnEveryAxis) {
    Transform& t = Make("a").GetTransform();
    t.SetLocalPosition({3, 3, 3});
    // The pivot is (1, 1, 1) and the x scale goes from 1 to 2, so the offset of 2 doubles on each
    // axis: 1 + 2 * 2 = 5. The y and z scales of 5 and 7 do not move the object further.
    EngineUtilities::ScaleAround(t, {1, 1, 1}, {2, 5, 7});
    ExpectVec(t.LocalScale(), {2, 5, 7});
    ExpectVec(t.LocalPosition(), {5, 5, 5});
}

// Names are cut at the first marker, so whatever follows it goes too: "Big (Clone) Door" keeps the
// space before the marker and loses " Door". The match is case-sensitive.
TEST_F(EngineUtilitiesTest, NamesWithoutTheCloneMarker) {
    struct Case {
        const char* name;
        const char* stripped;
    } const cases[] = {
        {"Door(Clone)", "Door"},        {"Door", "Door"},
        {"Door(Clone)(Clone)", "Door"}, {"Big (Clone) Door", "Big "},
        {"door(clone)", "door(clone)"},
    };
    for (const Case& c : cases) {
        SceneObject& object = Make(c.name);
        EXPECT_EQ(EngineUtilities::GetNameWithoutClone(object), c.stripped) << c.name;
        EngineUtilities::StripCloneFromName(object);
        EXPECT_EQ(object.Name(), c.stripped);
    }
}

TEST_F(EngineUtilitiesTest, TagSearchesUpAndDown) {
    SceneObject& root = Make("root", nullptr, "Club");
    SceneObject& plain = Make("plain", &root);
    SceneObject& tagged = Make("tagged", &plain, "Prop");
    SceneObject& deep = Make("deep", &tagged, "Prop");
    SceneObject& later = Make("later", &root, "Prop");
    later.SetActive(false);

    EXPECT_EQ(EngineUtilities::FindParentWithTag(deep, "Club"), &root);
    // The search starts at the parent, so it finds the nearest tagged ancestor and not deep
    // itself, which has the same tag.
    EXPECT_EQ(EngineUtilities::FindParentWithTag(deep, "Prop"), &tagged);
    EXPECT_EQ(EngineUtilities::FindParentWithTag(tagged, "Prop"), nullptr);
    EXPECT_EQ(EngineUtilities::FindParentWithTag(root, "Club"), nullptr);
    EXPECT_EQ(EngineUtilities::FindParentWithTag(deep, "prop"), nullptr);

    // Results come depth first, parent before child, with inactive objects included; the starting
    // object is left out even if its own tag matches.
    EXPECT_EQ(EngineUtilities::FindObjectsWithTag(root.GetTransform(), "Prop"),
              (std::vector<SceneObject*>{&tagged, &deep, &later}));
    EXPECT_TRUE(EngineUtilities::FindObjectsWithTag(deep.GetTransform(), "Prop").empty());
    EXPECT_TRUE(EngineUtilities::FindObjectsWithTag(root.GetTransform(), "Club").empty());
}

TEST_F(EngineUtilitiesTest, ChildrenAreDisabledOrDestroyedButNotTheParent) {
    SceneObject& root = Make("root");
    SceneObject& a = Make("a", &root);
    SceneObject& b = Make("b", &root);
    SceneObject& grandchild = Make("g", &a);
    EngineUtilities::DisableAllChildren(root.GetTransform());
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // Just the direct children are switched off: the grandchild's own flag stays true, though its
    // parent now keeps it from being active.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_TRUE(root.ActiveSelf());

    const platform::Ref<SceneObject> child(a);
    EXPECT_EQ(&EngineUtilities::DestroyAllChildren(root.GetTransform()), &root.GetTransform());
    EXPECT_TRUE(child.IsValid());  // at the end of the frame
    world.Step();
    EXPECT_FALSE(child.IsValid());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

TEST_F(EngineUtilitiesTest, LayerGoesToActiveDescendantsOnly) {
    SceneObject& root = Make("root");
    SceneObject& on = Make("on", &root);
    SceneObject& off = Make("off", &root);
    SceneObject& under = Make("under", &off);
    off.SetActive(false);
    root.SetActive(false);
    // The starting object takes the layer even when inactive, but with the root off no descendant
    // counts as active, so on keeps layer 0.
    EngineUtilities::AssignLayerToHierarchy(root, 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(on.Layer(), 0);

    root.SetActive(true);
    EngineUtilities::AssignLayerToHierarchy(root, 7);
    EXPECT_EQ(root.Layer(), 7);
    EXPECT_EQ(on.Layer(), 7);
    EXPECT_EQ(off.Layer(), 0);
    // The object's own flag is on, but its parent is off, so it is skipped along with that parent.
    EXPECT_EQ(under.Layer(), 0);
}

// Counts its creation calls and notes the speed it had at that moment, which shows whether a copy
// came before or after OnCreate. kCopyFields lists the members to copy; created and speedAtCreate
// are left out so they describe this instance.
struct Speedy : platform::Component {
    float speed = 1.0f;
    std::string label = "a";
    int created = 0;
    float speedAtCreate = 0.0f;
    void OnCreate() override {
        ++created;
        speedAtCreate = speed;
    }
    static constexpr auto kCopyFields = std::tuple{&Speedy::speed, &Speedy::label};
};
// Derives from Speedy to show that sharing a base class is not enough for a copy.
struct FasterSpeedy : Speedy {
    static constexpr auto kCopyFields = std::tuple{&Speedy::speed};
};
// Has a speed field of the same name and type but no relation to Speedy, so a copy by field name
// would show up.
struct Other : platform::Component {
    float speed = 0.0f;
    static constexpr auto kCopyFields = std::tuple{&Other::speed};
};

TEST_F(EngineUtilitiesTest, CopyOfTheSameConcreteClassOnly) {
    SceneObject& object = Make("a");
    Speedy& source = object.AddComponent<Speedy>();
    source.speed = 4.0f;
    source.label = "fast";
    Speedy& target = object.AddComponent<Speedy>();
    EXPECT_EQ(EngineUtilities::GetCopyOf(target, source), &target);
    EXPECT_EQ(target.speed, 4.0f);
    EXPECT_EQ(target.label, "fast");
    EXPECT_EQ(target.created, 1);  // unlisted members stay

    Other& other = object.AddComponent<Other>();
    EXPECT_EQ(EngineUtilities::GetCopyOf(other, source), nullptr);
    EXPECT_EQ(other.speed, 0.0f);
    FasterSpeedy& derived = object.AddComponent<FasterSpeedy>();
    derived.speed = 9.0f;
    // The cast makes the static types agree, so the refusal has to come from the object's actual
    // class; target keeps 4 instead of taking 9.
    EXPECT_EQ(EngineUtilities::GetCopyOf(target, static_cast<const Speedy&>(derived)), nullptr);
    EXPECT_EQ(target.speed, 4.0f);
}

TEST_F(EngineUtilitiesTest, AddComponentCopiesBeforeCreation) {
    SceneObject& source = Make("source");
    Speedy& original = source.AddComponent<Speedy>();
    original.speed = 3.0f;
    SceneObject& destination = Make("destination");
    Speedy* added = EngineUtilities::AddComponent(destination, original);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(destination.GetComponent<Speedy>(), added);
    EXPECT_EQ(added->speed, 3.0f);
    // The original's count is also 1; copying it before OnCreate would have made this 2.
    EXPECT_EQ(added->created, 1);
    // OnCreate saw 3, not the default 1, so the fields were in place before it ran.
    EXPECT_EQ(added->speedAtCreate, 3.0f);
}

TEST_F(EngineUtilitiesTest, ComponentListsByTypeAndRoot) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    SceneObject& c = Make("c", &a);
    Speedy& sa = a.AddComponent<Speedy>();
    Other& ob = b.AddComponent<Other>();
    Speedy& sc = c.AddComponent<Speedy>();
    Other& oc = c.AddComponent<Other>();
    SceneObject& hidden = Make("hidden", &b);
    hidden.AddComponent<Speedy>();
    hidden.SetActive(false);

    // Each item is replaced by a component of the wanted type on the same object, and items
    // without one are dropped: the first object has no Other, so sc alone gives a result.
    EXPECT_EQ(EngineUtilities::GetItemsAsT<Other>(std::vector<Speedy*>{&sa, &sc}),
              std::vector<Other*>{&oc});
    EXPECT_EQ(EngineUtilities::GetItemsAsT<Speedy>(std::vector<Other*>{&ob, &oc}),
              std::vector<Speedy*>{&sc});
    // The hidden object has a Speedy too, but it is inactive and is passed over.
    EXPECT_EQ(EngineUtilities::FindInterfaces<Speedy>(world.scene()),
              (std::vector<Speedy*>{&sa, &sc}));
}

TEST_F(EngineUtilitiesTest, AnglesAndVectors) {
    // Positive angles turn counterclockwise, taking +x to +y.
    const glm::vec2 turned = EngineUtilities::RotateDeg({1, 0}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const glm::vec2 back = EngineUtilities::RotateRad({0, 2}, 3.1415927f / 2.0f);
    EXPECT_NEAR(back.x, -2.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
    const glm::vec2 unit = EngineUtilities::CreateVector2AngleDeg(180.0f);
    EXPECT_NEAR(unit.x, -1.0f, 1e-6f);
    // The angle is measured in the xy plane, so z = 5 has no effect.
    EXPECT_NEAR(EngineUtilities::GetAngleDeg({0, -1, 5}), -90.0f, 1e-4f);
    EXPECT_NEAR(EngineUtilities::GetAngleRad({-1, 0, 0}), 3.1415927f, 1e-6f);
    EXPECT_EQ(EngineUtilities::XZ({1, 2, 3}), glm::vec2(1, 3));
}

TEST_F(EngineUtilitiesTest, V3EqualComparesTheSquaredDistance) {
    struct Case {
        float apart;
        float tolerance;
        bool equal;
    } const cases[] = {
        {0.003f, 0.00001f, true},   // 0.000009 is below 0.00001
        {0.004f, 0.00001f, false},  // 0.000016 is not
        {0.5f, 0.3f, true},         // 0.25 against 0.3: the tolerance is not a distance
        {0.0f, 0.0f, false},        // strictly below
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineUtilities::V3Equal({1, 1, 1}, {1 + c.apart, 1, 1}, c.tolerance), c.equal)
            << c.apart << " apart, tolerance " << c.tolerance;
    EXPECT_TRUE(EngineUtilities::V3Equal({0, 0, 0}, {0.003f, 0, 0}));
}

TEST_F(EngineUtilitiesTest, ClampRotationLimitsEachAxis) {
    const glm::quat turned = platform::QuatFromEuler({0, 80, 0});
    const glm::quat none = EngineUtilities::ClampRotation(turned, glm::vec3(0.0f));
    EXPECT_NEAR(none.w, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(none.x, none.y, none.z)), 0.0f, 1e-6f);

    const glm::quat limited = EngineUtilities::ClampRotation(turned, {90, 30, 90});
    // Limits are in degrees: a turn of 80 about y is cut to its limit of 30, while the limit of 90
    // below leaves it at 80.
    EXPECT_NEAR(glm::degrees(glm::angle(limited)), 30.0f, 1e-3f);
    const glm::quat inside = EngineUtilities::ClampRotation(turned, {90, 90, 90});
    EXPECT_NEAR(glm::degrees(glm::angle(inside)), 80.0f, 1e-3f);
}

TEST_F(EngineUtilitiesTest, RectangleHelpers) {
    const platform::Rect rect{0, 0, 10, 4};
    // Points on the left edge are outside. The last argument moves the edges inwards, so with 1
    // the left edge sits at x = 1, and a negative value widens the rectangle.
    EXPECT_FALSE(EngineUtilities::Contains(rect, {0, 2}, 0));
    EXPECT_TRUE(EngineUtilities::Contains(rect, {0.1f, 2}, 0));
    EXPECT_FALSE(EngineUtilities::Contains(rect, {0.9f, 2}, 1));
    EXPECT_TRUE(EngineUtilities::Contains(rect, {1.1f, 2}, 1));
    EXPECT_TRUE(EngineUtilities::Contains(rect, {-0.5f, 2}, -1));

    EXPECT_EQ(EngineUtilities::Extend(rect, 1), (platform::Rect{-1, -1, 12, 6}));
    EXPECT_EQ(EngineUtilities::Clamp2(rect, {20, -3}), glm::vec2(10, 0));
    // Here the margin works outwards, unlike in Contains: 1 widens the x range to -1..11 and the y
    // range to -1..5.
    EXPECT_EQ(EngineUtilities::Clamp2(rect, {20, -3}, 1), glm::vec2(11, -1));
    EXPECT_EQ(EngineUtilities::Clamp3(rect, {-5, 9, 7}), glm::vec3(0, 4, 7));
    const auto corners = EngineUtilities::GetCornerPoints(rect);
    // Corners start at the minimum of both axes and go round along x first, so neighbours in the
    // array share an edge.
    EXPECT_EQ(corners[0], glm::vec2(0, 0));
    EXPECT_EQ(corners[1], glm::vec2(10, 0));
    EXPECT_EQ(corners[2], glm::vec2(10, 4));
    EXPECT_EQ(corners[3], glm::vec2(0, 4));

    platform::Rect edges{1, 1, 2, 2};
    // Moving the left edge keeps the right one at 3, so the width grows from 2 to 3.
    edges.SetXMin(0);
    EXPECT_EQ(edges, (platform::Rect{0, 1, 3, 2}));
}

TEST_F(EngineUtilitiesTest, RandomRectanglesStayInside) {
    platform::Random random(7);
    const platform::Rect rect{-2, 3, 6, 4};
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 p = EngineUtilities::RandomPosition(random, rect, 0.5f);
        // The margin of 0.5 widens the range, so points may lie outside rect itself: x runs from
        // -2 - 0.5 to 4 + 0.5.
        EXPECT_TRUE(p.x >= -2.5f && p.x <= 4.5f && p.y >= 2.5f && p.y <= 7.5f);
        const platform::Rect sub = EngineUtilities::RandomSubRect(random, rect, 2, 3);
        EXPECT_FLOAT_EQ(sub.width, 2);
        EXPECT_FLOAT_EQ(sub.height, 3);
        EXPECT_GE(sub.XMin(), rect.XMin() - 1e-5f);
        EXPECT_LE(sub.XMax(), rect.XMax() + 1e-5f);
        EXPECT_GE(sub.YMin(), rect.YMin() - 1e-5f);
        EXPECT_LE(sub.YMax(), rect.YMax() + 1e-5f);
    }
    // A size larger than the rectangle is limited to it, leaving a single possible result.
    EXPECT_EQ(EngineUtilities::RandomSubRect(random, rect, 100, 100), rect);
}

TEST_F(EngineUtilitiesTest, RandomValuesAndElements) {
    platform::Random random(3);
    int negatives = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_NEAR(glm::length(EngineUtilities::RandomOnUnitCircle(random)), 1.0f, 1e-5f);
        const int sign = EngineUtilities::RandomSign(random);
        EXPECT_TRUE(sign == -1 || sign == 1);
        negatives += sign < 0;
    }
    EXPECT_GT(negatives, 100);
    EXPECT_LT(negatives, 300);

    const std::vector<int> none;
    const std::vector<int> one{42};
    const std::vector<int> many{1, 2, 3};
    EXPECT_FALSE(EngineUtilities::HasElements<int>(nullptr));
    EXPECT_FALSE(EngineUtilities::HasElements(&none));
    EXPECT_TRUE(EngineUtilities::HasElements(&one));
    // A null list and an empty one both give a null pointer, so the result must be checked before
    // it is read.
    EXPECT_EQ(EngineUtilities::RandomElement<int>(random, nullptr), nullptr);
    EXPECT_EQ(EngineUtilities::RandomElement(random, &none), nullptr);

    // A single element comes back without a draw: the sequence is unchanged.
    platform::Random a(11);
    platform::Random b(11);
    EXPECT_EQ(*EngineUtilities::RandomElement(a, &one), 42);
    EXPECT_EQ(a.NextBits(), b.NextBits());
    const int* picked = EngineUtilities::RandomElement(a, &many);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(*picked >= 1 && *picked <= 3);
}

TEST_F(EngineUtilitiesTest, NumericHelpers) {
    EXPECT_FLOAT_EQ(EngineUtilities::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(EngineUtilities::Remap(20, 0, 10, 0, 1), 2);  // no clamping
    EXPECT_TRUE(EngineUtilities::RoughlyEqual(1.0f, 1.0009f));
    EXPECT_FALSE(EngineUtilities::RoughlyEqual(1.0f, 1.0011f));
    // The difference equals the tolerance exactly, both being representable as floats, and still
    // fails: the comparison is strict.
    EXPECT_FALSE(EngineUtilities::RoughlyEqual(1.0f, 1.5f, 0.5f));

    // 10 units away, level, at 45 degrees, g = 9.81: v = sqrt(g d).
    EXPECT_NEAR(EngineUtilities::CalculateLaunchSpeed(10, 0, 9.81f, 0.7853982f), std::sqrt(98.1f),
                1e-4f);
    // No real speed comes out for these inputs. The result is NaN, which compares unequal even to
    // itself, so std::isnan is needed to detect it.
    EXPECT_TRUE(std::isnan(EngineUtilities::CalculateLaunchSpeed(10, -20, 9.81f, -0.5f)));
}

TEST_F(EngineUtilitiesTest, LayerMasks) {
    // Layer numbers wrap at 32, so 33 tests bit 1. Layer 31 is the sign bit, which makes its mask
    // a negative int.
    struct Case {
        int mask;
        int layer;
        bool contained;
    } const cases[] = {
        {1 << 5, 5, true},  {1 << 5, 4, false}, {0b1011, 3, true},
        {0b1011, 2, false}, {1 << 1, 33, true}, {static_cast<int>(0x80000000u), 31, true},
        {0, 0, false},      {-1, 17, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineUtilities::ContainsLayer(c.mask, c.layer), c.contained)
            << "mask " << c.mask << " layer " << c.layer;

    EXPECT_EQ(EngineUtilities::LayerMaskToInt(1 << 5), 5);
    EXPECT_EQ(EngineUtilities::LayerMaskToInt(1), 0);
    EXPECT_EQ(EngineUtilities::LayerMaskToInt(static_cast<int>(0x80000000u)), 31);
    // An empty mask has no layer to name and gives -1, which is not a valid bit position.
    EXPECT_EQ(EngineUtilities::LayerMaskToInt(0), -1);
}

TEST_F(EngineUtilitiesTest, BooleanPreferences) {
    platform::MemoryPreferences prefs;
    prefs.SetInt("two", 2);
    // The stored 2 reads as false even with a default of true: the default is for missing keys,
    // and 2 is not taken as true.
    EXPECT_FALSE(EngineUtilities::PreferencesGetBool(prefs, "two", true));
    EXPECT_TRUE(EngineUtilities::PreferencesGetBool(prefs, "missing", true));
    EXPECT_FALSE(EngineUtilities::PreferencesGetBool(prefs, "missing"));
    EngineUtilities::PreferencesSetBool(prefs, "on", true);
    EXPECT_EQ(prefs.GetInt("on"), 1);
    EXPECT_TRUE(EngineUtilities::PreferencesGetBool(prefs, "on"));
    EngineUtilities::PreferencesSetBool(prefs, "on", false);
    EXPECT_EQ(prefs.GetInt("on", 7), 0);
}

TEST_F(EngineUtilitiesTest, ViewportSizeAtADistance) {
    platform::Camera& camera = Make("camera").AddComponent<platform::Camera>();
    camera.fieldOfView = 90.0f;
    camera.SetPixelSize(300, 100);
    const glm::vec2 given = EngineUtilities::CalculateViewportWorldSizeAtDistance(camera, 1, 2);
    // At distance 1 a 90 degree vertical view is 2 * tan(45) = 2 high, and the aspect of 2 passed
    // in makes it 4 wide.
    EXPECT_NEAR(given.y, 2.0f, 1e-5f);
    EXPECT_NEAR(given.x, 4.0f, 1e-5f);
    const glm::vec2 own = EngineUtilities::CalculateViewportWorldSizeAtDistance(camera, 1);
    // Without an aspect argument the camera's own 300 / 100 = 3 is used: 2 * 3 = 6.
    EXPECT_NEAR(own.x, 6.0f, 1e-5f);
}

// GetCapsuleCastData reads radius, height and center from this component; the centre is local, so
// the object's scale applies to it.
struct Capsule : platform::Component {
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 center{0, 1, 0};
};

TEST_F(EngineUtilitiesTest, CapsuleCastData) {
    SceneObject& object = Make("controller");
    object.GetTransform().SetLocalScale({2, 3, 2});
    const Capsule& capsule = object.AddComponent<Capsule>();
    glm::vec3 lower, upper;
    float radius = 0;
    EngineUtilities::GetCapsuleCastData(capsule, {10, 0, 0}, lower, upper, radius);
    // The radius follows the horizontal scale, 0.5 * 2 = 1, while the height takes the vertical
    // one, 2 * 3 = 6.
    EXPECT_FLOAT_EQ(radius, 1.0f);
    // Centres 3 * 2 - 2 * 1 = 4 apart around the scaled centre (0, 3, 0).
    ExpectVec(lower, {10, 1, 0});
    ExpectVec(upper, {10, 5, 0});
}

}  // namespace

namespace {

TEST(WorldToCanvasPositionTest, APointAheadOfTheCameraLandsOnTheCanvasCentre) {
    testing_support::TestWorld world;
    platform::SceneObject& cameraObject = world.scene().CreateObject("camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetPixelSize(540, 960);
    platform::SceneObject& canvasObject = world.scene().CreateObject("canvas");
    auto& canvas = canvasObject.AddComponent<platform::Canvas>();
    auto& rect = canvasObject.AddComponent<platform::RectTransform>();
    for (auto mode : {platform::CanvasRenderMode::ScreenSpaceOverlay,
                      platform::CanvasRenderMode::ScreenSpaceCamera}) {
        canvas.renderMode = mode;
        // The camera object has not been moved or turned, so a point on its +z axis is straight
        // ahead, and canvas positions count from the centre, which is (0, 0).
        const glm::vec2 centre =
            EngineUtilities::WorldToCanvasPosition(canvas, rect, camera, {0, 0, 10});
        EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
        // Up and to the right of the view's centre is up and to the right on the canvas.
        const glm::vec2 corner =
            EngineUtilities::WorldToCanvasPosition(canvas, rect, camera, {1, 1, 10});
        EXPECT_GT(corner.x, 0.0f);
        EXPECT_GT(corner.y, 0.0f);
    }
}

}  // namespace
