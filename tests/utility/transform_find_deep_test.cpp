/*
 * Pins down the order in which the deep search by name visits a hierarchy: it starts with the
 * given transform itself, goes level by level and takes siblings in creation order. Each test
 * builds a small tree with Make and compares the address of the transform found.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"
#include "utility/transform_find_deep.h"

namespace {

struct FindDeepTest : ::testing::Test {
    testing_support::TestWorld test;
    // Bound to the world above, which must therefore stay declared first.
    platform::Scene& scene = test.scene();
    platform::SceneObject& Make(const char* name, platform::SceneObject* parent) {
        return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
};

TEST_F(FindDeepTest, ShallowMatchWinsOverAnEarlierDeepOne) {
    auto& root = Make("root", nullptr);
    auto& first = Make("first", &root);
    auto& deeper = Make("deeper", &first);
    auto& deep = Make("joint", &deeper);   // depth 3, first in a depth-first walk
    auto& shallow = Make("joint", &root);  // depth 1
    (void)deep;
    EXPECT_EQ(TransformFindDeep::FindDeep(root.GetTransform(), "joint"), &shallow.GetTransform());
}

TEST_F(FindDeepTest, SelfSiblingsInactiveAndMissing) {
    auto& root = Make("joint", nullptr);
    EXPECT_EQ(Varnock::TransformExtension::FindDeep(root.GetTransform(), "joint"),
              &root.GetTransform());

    auto& parent = Make("parent", nullptr);
    auto& a = Make("twin", &parent);
    Make("twin", &parent);
    // At equal depth the twin created first wins.
    EXPECT_EQ(TransformFindDeep::FindDeep(parent.GetTransform(), "twin"), &a.GetTransform());

    auto& hidden = Make("hidden", &parent);
    // An inactive object is still searched, and so are its children.
    hidden.SetActive(false);
    auto& below = Make("below", &hidden);
    EXPECT_EQ(TransformFindDeep::FindDeep(parent.GetTransform(), "below"), &below.GetTransform());
    // Names are compared with case.
    EXPECT_EQ(TransformFindDeep::FindDeep(parent.GetTransform(), "Below"), nullptr);
    EXPECT_EQ(TransformFindDeep::FindDeep(parent.GetTransform(), "nowhere"), nullptr);
}

}  // namespace
