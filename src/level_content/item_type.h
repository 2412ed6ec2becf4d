#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// The closed list of things that can stand on a track or in the club room. The group (cool
/// character, lame character, prop) follows from the name only; what an item does to the score
/// is the coolness set on its template.
enum class ItemType : std::int32_t {
    MaleCool1 = 0,
    MaleCool2 = 1,
    FemaleCool1 = 2,
    FemaleCool2 = 3,
    MaleLame1 = 4,
    MaleLame2 = 5,
    FemaleLame1 = 6,
    FemaleLame2 = 7,
    Vegetables = 8,
    Beer = 9,
    Books = 10,
    Garbage = 11,
    LightSticks = 12,
    Sushi = 13,
    /// A guest worth several ordinary cool ones, in a crown and a gold jacket.
    Vip = 14,
    /// A cool guest who steps to another lane as the door comes near.
    Hopper = 15,
};

inline constexpr int kItemTypeCount = 16;

/// Every kind, in value order.
const std::array<ItemType, kItemTypeCount>& AllItemTypes();
/// The kind's name as written in code and content ("MaleCool1"); "?" for a value outside the
/// list.
std::string_view ItemTypeName(ItemType type);
/// The kind with this exact name, or nothing.
std::optional<ItemType> ItemTypeFromName(std::string_view name);
/// True for the character kinds (the eight ordinary ones, Vip and Hopper), false for the six
/// props.
bool IsCharacterType(ItemType type);
