/*
 * Checks items made from the shipped content: their marker shapes, the parts of character and prop
 * templates, collider and visibility switches, and the club look that fades in while the world
 * steps. The fixture loads the catalogue for each test and instantiates templates in a test world;
 * the look tests then step that world and read back what single renderers draw. Fixture tests
 * assert first that loading worked, because making an item dereferences the library's template
 * unchecked. The last test needs no content and checks lookup in a library built by hand.
 */
#include "level_content/item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "content_fixture.h"
#include "effects/body_pose.h"
#include "level_content/content_library.h"
#include "level_content/item_library.h"
#include "level_content/item_templates.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

/// Items built from the shipped catalogue.
class ItemTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT_TRUE, which returns from the function it stands in. A failed
    // load is therefore only recorded here, and the flag lets each test stop itself before it
    // makes an item.
    ItemTest() {
        ContentReport report;
        loaded = content.LoadItems(content_test::ShippedContent(), report);
        EXPECT_TRUE(loaded) << report.Text();
    }

    // Instantiates the kind's template in the test scene and returns the Item on its root. Neither
    // lookup is checked, so the kind must be in the loaded library and its template must carry an
    // Item.
    Item& Make(ItemType type) {
        platform::SceneObject& object =
            test.scene().Instantiate(*content.Library()->GetItemByType(type));
        return *object.GetComponent<Item>();
    }
    // Reads the value as this one renderer draws it, which can differ from the value in the
    // material it shares with others. The index is not checked against the list.
    static float Look(const Item& item, int renderer, const char* property) {
        return item.meshRenderers[renderer]->DrawnFloat(platform::PropertyId(property));
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    // Built from the registry, so it has to be declared after it: members are constructed in the
    // order of declaration and destroyed in reverse.
    ContentLibrary content{assets};
    bool loaded = false;
};

// The marker over an item tells cool from lame by its shape too, not only by green against red
// (which a deuteranope barely tells apart): an arrow whose head points up over a cool person
// and down over a lame one.
TEST_F(ItemTest, CoolAndLameMarkersPointOppositeWays) {
    ASSERT_TRUE(loaded);
    // The height of the marker's widest ring: its arrow head.
    auto headHeight = [this](ItemType type) {
        const Item& item = Make(type);
        const auto* marker = item.indicator->GetObject().GetComponent<platform::MeshRenderer>();
        // The radius starts below zero so that the first vertex is always taken, even one on the
        // axis with radius 0.
        float widest = -1.0f, at = 0.0f;
        for (const auto& vertex : marker->mesh->positions) {
            const float r = std::hypot(vertex.x, vertex.z);
            // The margin keeps the first of several nearly equal radii. After 0.3, a vertex at
            // 0.30005 on the same ring does not count as wider, so rounding cannot move the height
            // found.
            if (r > widest + 1e-4f) {
                widest = r;
                at = vertex.y;
            }
        }
        return std::pair{at, marker->mesh};
    };
    const auto [coolHead, coolMesh] = headHeight(ItemType::MaleCool1);
    const auto [lameHead, lameMesh] = headHeight(ItemType::MaleLame1);
    // Two separate meshes are needed: one shape in two colours would fail here.
    EXPECT_NE(coolMesh, lameMesh);
    EXPECT_LT(coolHead, lameHead) << "the head's base is low on an up arrow, high on a down one";
}

TEST_F(ItemTest, ACharacterTemplateHasTheDocumentedParts) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::MaleCool1);
    platform::SceneObject& root = item.GetObject();
    EXPECT_EQ(root.Tag(), "Character");
    EXPECT_EQ(root.Name(), "MaleCool1");
    EXPECT_EQ(item.itemType, ItemType::MaleCool1);
    // Compares pointers, not numbers: the item must refer to the registry's own asset, not to
    // another one of equal value.
    EXPECT_EQ(item.coolness, assets.Find<ConstInt>("coolness/MaleCool1"));
    EXPECT_EQ(item.CoolnessValue(), content.CoolnessOf(ItemType::MaleCool1));

    // The collider sits on a direct child that also carries a rigid body.
    ASSERT_TRUE(item.collider.IsValid());
    EXPECT_EQ(item.collider->GetTransform().Parent(), &root.GetTransform());
    auto* body = item.collider->GetObject().GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(item.collider->isTrigger);

    ASSERT_TRUE(item.mainObject.IsValid());
    EXPECT_EQ(item.mainObject->Name(), "Body");
    EXPECT_TRUE(item.indicator.IsValid());
    // Torso, head, hair, sunglasses (a cool kind), two arms and two legs, posed by the body.
    EXPECT_EQ(item.meshRenderers.size(), 8u);
    EXPECT_NE(item.mainObject->GetComponent<BodyPose>(), nullptr);
    // Every part is the kind's one material, coloured per renderer: the outfit is the torso's.
    const ItemDefinition* definition = content.Definition(ItemType::MaleCool1);
    ASSERT_NE(definition, nullptr);
    bool outfit = false;
    for (const auto& renderer : item.meshRenderers) {
        // Stops the test on a dead reference, since the lines below dereference it.
        ASSERT_TRUE(renderer.IsValid());
        EXPECT_TRUE(renderer->GetTransform().IsChildOf(item.mainObject->GetTransform()));
        EXPECT_EQ(renderer->sharedMaterial, item.meshRenderers[0]->sharedMaterial);
        // One matching part is enough. The comparison is exact, so the definition's colour must
        // reach the renderer unchanged, with an alpha of 1.
        outfit |= renderer->DrawnColor() == glm::vec4(definition->look.primary, 1.0f);
    }
    EXPECT_TRUE(outfit);

    ASSERT_TRUE(item.animator.IsValid());
    test.Step();
    // The triggers run one after another on the same animator, so Walk has to work from Dance and
    // Idle from Walk. One step must be enough for each change, and the states must be named like
    // their triggers.
    for (const char* trigger : {"Dance", "Walk", "Idle"}) {
        item.animator->SetTrigger(trigger);
        test.Step();
        EXPECT_EQ(item.animator->CurrentStateName(), trigger);
    }
}

// A prop has the same Item component as a character, but its animator reference may be invalid, so
// code that handles both kinds has to check it.
TEST_F(ItemTest, APropTemplateWithoutAnimator) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::Vegetables);
    EXPECT_EQ(item.GetObject().Tag(), "Prop");
    EXPECT_FALSE(item.animator.IsValid());
    EXPECT_EQ(item.meshRenderers.size(), 1u);
}

TEST_F(ItemTest, DeactivateColliderDisablesItAndMakesTheBodyKinematic) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::Beer);
    // Both effects are checked without a step in between, so they must hold as soon as the call
    // returns.
    item.DeactivateCollider();
    EXPECT_FALSE(item.collider->Enabled());
    EXPECT_TRUE(item.collider->GetObject().GetComponent<platform::Rigidbody>()->isKinematic);
}

TEST_F(ItemTest, IconAndFurnitureHideTheMainObjectAlike) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::Books);
    item.ActivateIcon();
    EXPECT_FALSE(item.mainObject->ActiveSelf());
    // Shown again in between, so that the last check sees the effect of HideFurniture and not what
    // ActivateIcon left behind.
    item.ActivateMainObject();
    EXPECT_TRUE(item.mainObject->ActiveSelf());
    item.HideFurniture();
    EXPECT_FALSE(item.mainObject->ActiveSelf());
}

TEST_F(ItemTest, TheClubLookFollowsTheCoolness) {
    ASSERT_TRUE(loaded);
    Item& cool = Make(ItemType::MaleCool2);
    Item& lame = Make(ItemType::MaleLame1);
    ConstInt& zero = assets.Create<ConstInt>("zero", 0);
    Item& neutral = Make(ItemType::Books);
    // Only this instance is pointed at the zero value; the catalogue's own coolness for the kind
    // stays as it is.
    neutral.coolness = &zero;
    // Same kind as the cool item but never given the look, so it shows whether a change leaks
    // through the shared material.
    Item& untouched = Make(ItemType::MaleCool2);

    cool.SetDiscoMaterial();
    lame.SetDiscoMaterial();
    neutral.SetDiscoMaterial();
    // Half of the fade: after 15 steps the value lies strictly between 0 and 1, and after 30 it
    // has reached 1.
    test.Step(15);
    EXPECT_GT(cool.DiscoMaterialValue(), 0.0f);
    EXPECT_LT(cool.DiscoMaterialValue(), 1.0f);
    test.Step(15);

    EXPECT_FLOAT_EQ(cool.DiscoMaterialValue(), 1.0f);
    // One fade drives one of two properties. A cool item ends with disco level 1 and desaturation
    // 0, a lame one with the two swapped.
    for (int part = 0; part < 3; ++part) {
        EXPECT_FLOAT_EQ(Look(cool, part, Item::kDiscoLevelProperty), 1.0f);
        EXPECT_FLOAT_EQ(Look(cool, part, Item::kDesaturateProperty), 0.0f);
        EXPECT_FLOAT_EQ(Look(lame, part, Item::kDesaturateProperty), 1.0f);
        EXPECT_FLOAT_EQ(Look(lame, part, Item::kDiscoLevelProperty), 0.0f);
        EXPECT_FLOAT_EQ(Look(untouched, part, Item::kDiscoLevelProperty), 0.0f);
    }
    EXPECT_FLOAT_EQ(Look(neutral, 0, Item::kDesaturateProperty), 1.0f);  // 0 counts as lame
    // The look is each renderer's own value: items of a kind keep sharing one material, which
    // stays as it was.
    const auto& shared = untouched.meshRenderers[0]->sharedMaterial;
    for (const auto& renderer : cool.meshRenderers) {
        EXPECT_EQ(renderer->sharedMaterial, shared);
        EXPECT_FALSE(renderer->HasOwnMaterial());
    }
    // The cool item draws 1 by now, yet the material itself still holds 0.
    EXPECT_FLOAT_EQ(shared->GetFloat(Item::kDiscoLevelProperty), 0.0f);

    cool.SetDiscoMaterial();  // from 1 to 1: stays
    test.Step(5);
    EXPECT_FLOAT_EQ(cool.DiscoMaterialValue(), 1.0f);
}

TEST_F(ItemTest, GoingIdleStopsEveryClubLookSoAReusedItemStartsPlain) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::MaleCool2);
    // Received twice (a second look while the first still runs), then taken out of play.
    item.SetDiscoMaterial();
    test.Step(5);
    // The first fade needs 30 steps and has had 5, so a second one now starts on top of it.
    item.SetDiscoMaterial();
    test.Step(2);
    item.StopForIdle();
    item.ResetForReuse();
    // Longer than a whole fade, so either of the two looks, had it survived the stop, would show
    // up as a value above 0.
    test.Step(40);
    EXPECT_FLOAT_EQ(item.DiscoMaterialValue(), 0.0f);
    for (std::size_t part = 0; part < item.meshRenderers.size(); ++part)
        EXPECT_FLOAT_EQ(Look(item, static_cast<int>(part), Item::kDiscoLevelProperty), 0.0f)
            << part;
}

TEST_F(ItemTest, AnItemWithoutCoolnessCountsAsZeroAndLooksLame) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::MaleCool2);
    item.coolness = nullptr;
    // A null coolness reads as 0, and 0 falls on the lame side, so the look below desaturates the
    // item although its kind is a cool one.
    EXPECT_EQ(item.CoolnessValue(), 0);
    item.SetDiscoMaterial();
    test.Step(30);
    EXPECT_FLOAT_EQ(Look(item, 0, Item::kDesaturateProperty), 1.0f);
}

TEST_F(ItemTest, WithoutRenderersTheLookOnlyMovesItsValue) {
    ASSERT_TRUE(loaded);
    Item& item = Make(ItemType::Sushi);
    // With no renderer to write to, the value alone must still run to 1 in the usual 30 steps.
    item.meshRenderers.clear();
    item.SetDiscoMaterial();
    test.Step(30);
    EXPECT_FLOAT_EQ(item.DiscoMaterialValue(), 1.0f);
}

TEST(ItemLibrary, TheFirstEntryOfAKindWins) {
    ItemLibrary library;
    const auto first = platform::MakeTemplate("first", nullptr);
    const auto second = platform::MakeTemplate("second", nullptr);
    const auto other = platform::MakeTemplate("other", nullptr);
    // Sushi is listed twice and Beer stands before it, so the lookup must go by kind and stop at
    // the first match.
    library.itemLibraries = {
        {ItemType::Beer, other}, {ItemType::Sushi, first}, {ItemType::Sushi, second}};
    EXPECT_EQ(library.GetItemByType(ItemType::Sushi), first);
    EXPECT_EQ(library.GetItemByType(ItemType::Beer), other);
    // A kind without an entry gives null, which callers have to expect.
    EXPECT_EQ(library.GetItemByType(ItemType::Garbage), nullptr);
}

}  // namespace
