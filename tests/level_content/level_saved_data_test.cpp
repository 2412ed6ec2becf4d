/*
 * Checks how scene objects are recorded into a LevelSavedData asset, and how item kinds convert to
 * and from their names. The fixture builds bare items from a kind, a coolness and a position,
 * without any content files. The tests pass pointers to such objects to SetItemList and then read
 * the record's entries, their order and the total coolness.
 */
#include "level_content/level_saved_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_content/item.h"
#include "platform/core/log.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

class SetItemListTest : public ::testing::Test {
protected:
    /// Makes an item without a coolness.
    static constexpr int kNoCoolness = -1000000;

    // Builds an object with an Item on it. The counter gives each coolness asset a name of its
    // own, so items never share a value. The position is in world space, even below a parent. For
    // kNoCoolness the asset is still created, but the item's pointer stays null.
    platform::SceneObject& MakeItem(ItemType type, int coolness, glm::vec3 position = {},
                                    platform::Transform* parent = nullptr) {
        ConstInt& value =
            assets.Create<ConstInt>("coolness " + std::to_string(counter_++), coolness);
        platform::SceneObject& object =
            test.scene().CreateObject(std::string(ItemTypeName(type)), parent);
        auto& item = object.AddComponent<Item>();
        item.itemType = type;
        item.coolness = coolness == kNoCoolness ? nullptr : &value;
        object.GetTransform().SetPosition(position);
        return object;
    }

    testing_support::TestWorld test;
    AssetRegistry assets;
    // Lives in the registry, so it has to be declared after it.
    LevelSavedData& record = assets.Create<LevelSavedData>("record");

private:
    int counter_ = 0;
};

TEST_F(SetItemListTest, TotalsCountOnlyCoolValues) {
    struct Case {
        const char* name;
        std::vector<int> coolness;
        int total;
    };
    // For the mixed case the total is 2 + 3 + 1 = 6; the -3 and the 0 add nothing.
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"only lame items and props of 0 or less", {-3, 0, -1, 0}, 0},
        {"cool items add up, lame ones do not subtract", {2, -3, 3, 0, 1}, 6},
        {"a coolness of 1 counts", {1}, 1},
        {"an item without a coolness counts as 0", {2, kNoCoolness, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<platform::SceneObject*> objects;
        // Items of earlier cases remain in the scene, so the total is right only if the passed
        // list alone is counted.
        for (int coolness : c.coolness) objects.push_back(&MakeItem(ItemType::Beer, coolness));
        // A stale total and three blank entries go in first: the call must replace both, even when
        // the list is empty.
        record.totalCoolness = 99;
        record.data.assign(3, CharacterData{});
        record.SetItemList(objects);
        EXPECT_EQ(record.totalCoolness, c.total);
        EXPECT_EQ(record.data.size(), c.coolness.size());
    }
}

TEST_F(SetItemListTest, RecordsKindWorldPlacementAndLocalScaleInOrder) {
    platform::SceneObject& holder = test.scene().CreateObject("holder");
    holder.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    holder.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The holder is moved, turned and scaled, so that world and local values of its child differ
    // and cannot be mistaken for each other.
    holder.GetTransform().SetLocalScale(glm::vec3(3.0f));

    platform::SceneObject& first = MakeItem(ItemType::MaleCool1, 2, {0.0f, 0.0f, 5.0f});
    first.GetTransform().SetLocalScale(glm::vec3(2.0f));  // scaled in the editor: kept
    platform::SceneObject& second = MakeItem(ItemType::MaleCool1, 2, {}, &holder.GetTransform());
    // The local offset (0, 0, 1) is scaled to (0, 0, 3), turned by 90 degrees about y to (3, 0, 0)
    // and moved by 10, which gives x = 13.
    second.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    second.GetTransform().SetLocalScale(glm::vec3(0.5f));

    // Set before the call, so that the checks at the end would notice if recording overwrote them.
    record.currentScriptUsage = ScriptUsage::Room;
    record.trackLenght = 42.0f;
    const std::vector<platform::SceneObject*> objects = {&first, &second};
    record.SetItemList(objects);

    ASSERT_EQ(record.data.size(), 2u);
    EXPECT_EQ(record.data[0].type, ItemType::MaleCool1);
    EXPECT_EQ(record.data[0].position, glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(record.data[0].scale, glm::vec3(2.0f));
    EXPECT_EQ(record.data[1].type, ItemType::MaleCool1);
    const glm::vec3 world = second.GetTransform().Position();
    EXPECT_NEAR(world.x, 13.0f, 1e-4f);  // one unit along the holder's turned z, scaled by 3
    EXPECT_EQ(record.data[1].position, world);
    EXPECT_EQ(record.data[1].rotation, second.GetTransform().Rotation());
    EXPECT_EQ(record.data[1].scale, glm::vec3(0.5f));  // local, not the holder's
    EXPECT_EQ(record.totalCoolness, 4);
    // Left to the designer.
    EXPECT_EQ(record.currentScriptUsage, ScriptUsage::Room);
    EXPECT_FLOAT_EQ(record.trackLenght, 42.0f);
}

TEST_F(SetItemListTest, ObjectsThatAreNotItemsAreLeftOutWithAWarning) {
    platform::SceneObject& item = MakeItem(ItemType::Sushi, 1);
    platform::SceneObject& plain = test.scene().CreateObject("lamp");
    // Captures the log from here on, so the counts below cover the recording and not the setup.
    platform::log::Capture log;
    // The plain object comes first, so the item must land in entry 0 with no gap left for what was
    // skipped.
    const std::vector<platform::SceneObject*> objects = {&plain, &item, nullptr};
    record.SetItemList(objects);
    ASSERT_EQ(record.data.size(), 1u);
    EXPECT_EQ(record.data[0].type, ItemType::Sushi);
    EXPECT_EQ(log.Count(platform::log::Level::Warning, "'lamp'"), 1);
    // One warning names the lamp, and the other is for the null pointer, which is skipped like an
    // object that is no item.
    EXPECT_EQ(log.Count(platform::log::Level::Warning), 2);
}

TEST(ItemTypes, NamesRoundTripAndGroupsFollowTheNames) {
    int characters = 0;
    for (ItemType type : AllItemTypes()) {
        EXPECT_EQ(ItemTypeFromName(ItemTypeName(type)), type);
        characters += IsCharacterType(type) ? 1 : 0;
    }
    // A fixed count: adding or removing a character kind means changing it here too.
    EXPECT_EQ(characters, 10);
    // Names are matched with their case, and an unknown one gives an empty optional.
    EXPECT_EQ(ItemTypeFromName("sushi"), std::nullopt);
    // A value outside the kinds gives a placeholder name.
    EXPECT_EQ(ItemTypeName(static_cast<ItemType>(kItemTypeCount)), "?");
    EXPECT_EQ(ScriptUsageFromName("Track"), ScriptUsage::Track);
}

}  // namespace
