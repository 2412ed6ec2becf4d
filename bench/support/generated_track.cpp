/*
 * Builds a level record from a seed. The fill loop draws a kind, a sideways place and a turn for
 * each item, appends it and sums the catalogue's coolness on the way. Length uses the same spacing
 * constants as the loop, so the stored length fits the layout.
 */
#include "generated_track.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "level_content/item_type.h"
#include "level_content/level_saved_data.h"
#include "platform/core/random.h"
#include "shared/asset.h"
#include "shared/shared_variable.h"

namespace bench {
namespace {

using level_author::kHalfWidth;
constexpr std::array kCool{ItemType::MaleCool1, ItemType::MaleCool2, ItemType::FemaleCool1,
                           ItemType::FemaleCool2};
constexpr std::array kLame{ItemType::MaleLame1, ItemType::MaleLame2, ItemType::FemaleLame1,
                           ItemType::FemaleLame2};
constexpr std::array kProps{ItemType::Vegetables, ItemType::Beer,        ItemType::Books,
                            ItemType::Garbage,    ItemType::LightSticks, ItemType::Sushi};

}  // namespace

float GeneratedTrack::Length(int items) {
    return kStartClear + static_cast<float>(items) * kSpacing + kEndClear;
}

void FillGeneratedTrack(LevelSavedData& record, int items, const AssetRegistry& registry,
                        std::uint64_t seed) {
    platform::Random random(seed);
    record.data.clear();
    record.data.reserve(static_cast<std::size_t>(items));
    int total = 0;
    for (int i = 0; i < items; ++i) {
        // Every item takes four draws in a fixed order: group, kind, x and yaw. Adding or moving a
        // draw changes the later items of the same seed.
        const float group = random.Range(0.0f, 10.0f);
        ItemType kind;
        if (group < 3.5f)
            kind = kCool[static_cast<std::size_t>(random.Range(0, 4))];
        else if (group < 8.5f)
            kind = kLame[static_cast<std::size_t>(random.Range(0, 4))];
        else
            kind = kProps[static_cast<std::size_t>(random.Range(0, 6))];
        CharacterData item;
        item.type = kind;
        // Each item sits in the middle of its slot: item 0 is 0.7 past the clear start, item 1 is
        // 2.1.
        item.position = {random.Range(-kHalfWidth, kHalfWidth), 0.0f,
                         GeneratedTrack::kStartClear +
                             (static_cast<float>(i) + 0.5f) * GeneratedTrack::kSpacing};
        const float yaw = glm::radians(180.0f + random.Range(-20.0f, 20.0f));
        item.rotation = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        item.scale = glm::vec3(1.0f);
        record.data.push_back(item);
        // Kinds without an entry, or with a value below 1, add nothing to the total.
        if (const auto* coolness =
                registry.Find<ConstInt>("coolness/" + std::string(ItemTypeName(kind))))
            if (coolness->Value() >= 1) total += coolness->Value();
    }
    record.trackLenght = GeneratedTrack::Length(items);
    record.totalCoolness = total;
}

}  // namespace bench
