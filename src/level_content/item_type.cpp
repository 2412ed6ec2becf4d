/*
 * Converts item kinds to and from their names through one table indexed by the enum's value, so
 * the values must run from 0 to kItemTypeCount - 1 without gaps.
 */
#include "level_content/item_type.h"

namespace {

// The order must match ItemType: Beer is 9, so its name is the tenth entry. A list that is too
// short still compiles and leaves empty names at the end.
constexpr std::array<std::string_view, kItemTypeCount> kNames = {
    "MaleCool1",   "MaleCool2",   "FemaleCool1", "FemaleCool2", "MaleLame1", "MaleLame2",
    "FemaleLame1", "FemaleLame2", "Vegetables",  "Beer",        "Books",     "Garbage",
    "LightSticks", "Sushi",       "Vip",         "Hopper",
};

}  // namespace

const std::array<ItemType, kItemTypeCount>& AllItemTypes() {
    static const std::array<ItemType, kItemTypeCount> all = [] {
        std::array<ItemType, kItemTypeCount> types{};
        for (int i = 0; i < kItemTypeCount; ++i) types[i] = static_cast<ItemType>(i);
        return types;
    }();
    return all;
}

std::string_view ItemTypeName(ItemType type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < kItemTypeCount ? kNames[index] : std::string_view("?");
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (int i = 0; i < kItemTypeCount; ++i)
        if (kNames[i] == name) return static_cast<ItemType>(i);
    return std::nullopt;
}

bool IsCharacterType(ItemType type) {
    const auto index = static_cast<std::int32_t>(type);
    // The first eight values form one block ending at FemaleLame2; character kinds beyond it have
    // to be named one by one.
    return (index >= 0 && index <= static_cast<std::int32_t>(ItemType::FemaleLame2)) ||
           type == ItemType::Vip || type == ItemType::Hopper;
}
