#include "track_layout.h"

#include <algorithm>
#include <cmath>

#include "level_content/content_library.h"
#include "platform/random.h"

namespace level_author {
namespace {

constexpr float kWallSpacing = 0.75f;
/// Loose items keep this far from one another (centre to centre, on the ground plane) ...
constexpr float kItemSpacing = 1.1f;
/// ... and this far along z from a wall.
constexpr float kWallClearance = 1.8f;
/// The cool character behind a gap stands this far past its wall.
constexpr float kRewardDistance = 2.5f;
constexpr int kPlacementTries = 60;

float Round(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

struct Groups {
    std::vector<ItemType> cool;
    std::vector<ItemType> lame;
    std::vector<ItemType> props;
};

Groups GroupsOf(const ContentLibrary& content) {
    Groups groups;
    for (const ItemDefinition& item : content.Catalogue().items) {
        if (item.tag != "Character")
            groups.props.push_back(item.kind);
        else if (item.coolness >= 1)
            groups.cool.push_back(item.kind);
        else
            groups.lame.push_back(item.kind);
    }
    return groups;
}

ItemType Pick(const std::vector<ItemType>& kinds, platform::Random& random) {
    return kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
}

}  // namespace

std::vector<PlacedItem> LayOutTrack(const LayoutParameters& parameters,
                                    const ContentLibrary& content) {
    platform::Random random(parameters.seed);
    const Groups groups = GroupsOf(content);
    const float first = kStartClear;
    const float last = std::max(first, parameters.length - kEndClear);
    std::vector<PlacedItem> placed;
    std::vector<float> wallRows;

    const auto facing = [&](float jitter) { return 180.0f + random.Range(-jitter, jitter); };

    if (parameters.walls > 0 && !groups.lame.empty()) {
        const float stretch = (last - first) / static_cast<float>(parameters.walls);
        const float gap = std::clamp(parameters.gap, 0.0f, 2.0f * kHalfWidth);
        for (int wall = 0; wall < parameters.walls; ++wall) {
            const float z = Round(first + stretch * (static_cast<float>(wall) + 0.5f));
            const float centre = random.Range(-kHalfWidth + gap * 0.5f, kHalfWidth - gap * 0.5f);
            wallRows.push_back(z);
            for (float x = -kHalfWidth; x <= kHalfWidth + 1e-3f; x += kWallSpacing)
                if (std::abs(x - centre) > gap * 0.5f)
                    placed.push_back(
                        {Pick(groups.lame, random), {Round(x), 0.0f, z}, facing(10.0f)});
            if (!groups.cool.empty() && z + kRewardDistance < last) {
                wallRows.push_back(z + kRewardDistance);
                placed.push_back({Pick(groups.cool, random),
                                  {Round(centre), 0.0f, Round(z + kRewardDistance)},
                                  facing(20.0f)});
            }
        }
    }

    const float total = parameters.cool + parameters.lame + parameters.prop;
    const int count = static_cast<int>(std::lround(parameters.density * (last - first) / 10.0f));
    for (int i = 0; i < count && total > 0.0f; ++i) {
        const float draw = random.Range(0.0f, total);
        const std::vector<ItemType>* group = draw < parameters.cool ? &groups.cool
                                             : draw < parameters.cool + parameters.lame
                                                 ? &groups.lame
                                                 : &groups.props;
        if (group->empty()) continue;
        for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
            const glm::vec3 position(Round(random.Range(-kHalfWidth, kHalfWidth)), 0.0f,
                                     Round(random.Range(first, last)));
            const bool nearWall = std::any_of(wallRows.begin(), wallRows.end(), [&](float row) {
                return std::abs(row - position.z) < kWallClearance;
            });
            const bool crowded =
                std::any_of(placed.begin(), placed.end(), [&](const PlacedItem& other) {
                    const glm::vec2 apart(other.position.x - position.x,
                                          other.position.z - position.z);
                    return glm::length(apart) < kItemSpacing;
                });
            if (nearWall || crowded) continue;
            placed.push_back({Pick(*group, random), position, facing(20.0f)});
            break;
        }
    }

    // Track order: the file reads from the start of the track to its end.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedItem& a, const PlacedItem& b) {
        return a.position.z < b.position.z ||
               (a.position.z == b.position.z && a.position.x < b.position.x);
    });
    return placed;
}

}  // namespace level_author
