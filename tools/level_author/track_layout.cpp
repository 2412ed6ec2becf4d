#include "track_layout.h"

#include <algorithm>
#include <cmath>

#include "level_content/content_library.h"
#include "platform/core/random.h"

namespace level_author {
namespace {

// Distance between neighbours in a wall. It is below kItemSpacing on purpose of the layout: walls
// and patterns are placed directly, and only loose items go through the spacing test.
constexpr float kWallSpacing = 0.75f;
/// Loose items keep this far from one another (centre to centre, on the ground plane) ...
constexpr float kItemSpacing = 1.1f;
/// ... and this far along z from a wall.
constexpr float kWallClearance = 1.8f;
/// The cool character behind a gap stands this far past its wall.
constexpr float kRewardDistance = 2.5f;
// Bounds the search for a free spot on a crowded track; a loose item that finds none in this many
// tries is left out.
constexpr int kPlacementTries = 60;
/// A pattern stretches over at most this much track; loose items fill the rest of its slot.
constexpr float kPatternLength = 12.0f;

// Two decimals, so 1.234 becomes 1.23. Loose positions are rounded before their distances are
// tested, so the test sees the final coordinates.
float Round(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

struct Groups {
    std::vector<ItemType> cool;
    std::vector<ItemType> lame;
    std::vector<ItemType> props;
    // Only the patterns made for them place these: the VIP and the characters that change lane.
    std::vector<ItemType> vips;
    std::vector<ItemType> hoppers;
};

Groups GroupsOf(const ContentLibrary& content) {
    Groups groups;
    for (const ItemDefinition& item : content.Catalogue().items) {
        if (item.tag != "Character")
            groups.props.push_back(item.kind);
        else if (item.kind == ItemType::Vip)
            groups.vips.push_back(item.kind);
        else if (item.laneChange.Moves())
            groups.hoppers.push_back(item.kind);
        else if (item.coolness >= 1)
            groups.cool.push_back(item.kind);
        else
            groups.lame.push_back(item.kind);
    }
    return groups;
}

// The group must not be empty: callers check before drawing. The upper bound of the integer Range
// is exclusive, which keeps the index inside the vector.
ItemType Pick(const std::vector<ItemType>& kinds, platform::Random& random) {
    return kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
}

// Lays one pattern out within [from, to] along z.
class PatternLayout {
public:
    // Keeps references to the groups, the generator and the output, so all three must outlive this
    // object. The gap is expected already clamped to the track's width.
    PatternLayout(const Groups& groups, platform::Random& random, float gap,
                  std::vector<PlacedItem>& placed)
        : groups_(groups), random_(random), gap_(gap), placed_(placed) {}

    void Lay(Pattern pattern, float from, float to) {
        switch (pattern) {
            case Pattern::Cluster:
                return Cluster(from, to);
            case Pattern::Zigzag:
                return Zigzag(from, to);
            case Pattern::Lanes:
                return Lanes(from, to);
            case Pattern::ShiftingWalls:
                return ShiftingWalls(from, to);
            case Pattern::Props:
                return Props(from, to);
            case Pattern::Vip:
                return Vip(from, to);
            case Pattern::Hoppers:
                return Hoppers(from, to);
            case Pattern::SlidingWalls:
                return SlidingWalls(from, to);
        }
    }

private:
    void Put(const std::vector<ItemType>& group, float x, float z, Slide slide = {},
             float reach = kHalfWidth) {
        if (group.empty() || std::abs(x) > reach + 1e-3f) return;
        placed_.push_back({Pick(group, random_),
                           {Round(x), 0.0f, Round(z)},
                           180.0f + random_.Range(-15.0f, 15.0f),
                           slide});
    }

    // A VIP with a lame guard on each side, a door's width apart: aimed at, it comes in alone.
    // Then a second one on the other side, with an ordinary cool one where the first stood.
    void Vip(float from, float to) {
        constexpr float kGuard = 1.6f;
        const float first = random_.Range(-1.0f, 1.0f);
        const float z = from + 2.0f;
        Put(groups_.vips, first, z);
        Put(groups_.lame, first - kGuard, z);
        Put(groups_.lame, first + kGuard, z);
        const float second = first > 0.0f ? random_.Range(-1.6f, -0.6f) : random_.Range(0.6f, 1.6f);
        const float later = std::min(to, z + 6.5f);
        Put(groups_.vips, second, later);
        Put(groups_.lame, second - kGuard, later);
        Put(groups_.lame, second + kGuard, later);
        Put(groups_.cool, first, later);
    }

    // Rows of characters that step to another lane as the door comes near, with a lame one
    // just behind each in the lane it leaves: the door has to follow the step.
    void Hoppers(float from, float to) {
        constexpr float kLane = 1.65f;
        constexpr float kRow = 4.5f;
        for (float z = from; z <= to; z += kRow) {
            const float lane = (random_.Range(0, 3) - 1) * kLane;
            Put(groups_.hoppers, lane, z);
            Put(groups_.lame, lane, z + 1.4f);
        }
    }

    // Walls of lame characters that slide side to side together, their gap with them, and a
    // cool one sliding in each gap's wake. Each wall runs past the track's edges by its swing,
    // so that no opening shows at the ends; its gap stays where the door can reach it.
    void SlidingWalls(float from, float to) {
        constexpr float kApart = 5.5f;
        constexpr float kSwing = 1.0f;
        constexpr float kDoorReach = 2.2f;
        const float edge = std::max(0.0f, kDoorReach - kSwing);
        for (float z = from; z <= to - 2.0f; z += kApart) {
            const float centre = random_.Range(-edge, edge);
            const Slide slide{kSwing, Round(random_.Range(3.5f, 5.0f)),
                              Round(random_.Range(0.0f, 0.99f))};
            // One character past each end of the swing, whatever the spacing leaves over.
            const float reach = kHalfWidth + kSwing + kWallSpacing;
            for (float x = -reach; x <= reach + 1e-3f; x += kWallSpacing)
                if (std::abs(x - centre) > gap_ * 0.5f) Put(groups_.lame, x, z, slide, reach);
            Put(groups_.cool, centre, z + 2.2f, slide);
        }
    }

    // Two by two inside the door's opening, with a lame guard on each side.
    void Cluster(float from, float to) {
        const float z = 0.5f * (from + to);
        // The cool four always fit, reaching at most 1.95 from the middle. A guard may not: at x =
        // 1 the right one would stand at 2.75 and Put drops it, leaving the left one at -0.75.
        const float x = random_.Range(-1.5f, 1.5f);
        for (float dx : {-0.45f, 0.45f})
            for (float dz : {-0.55f, 0.55f}) Put(groups_.cool, x + dx, z + dz);
        Put(groups_.lame, x - 1.75f, z);
        Put(groups_.lame, x + 1.75f, z);
    }

    void Zigzag(float from, float to) {
        constexpr float kStep = 2.6f;
        float side = random_.Value() < 0.5f ? -1.0f : 1.0f;
        for (float z = from; z <= to; z += kStep, side = -side) {
            Put(groups_.cool, side * 1.5f, z);
            // The lame one stands half a step on, in the middle, and is tested separately because
            // the last step may run past the end.
            if (z + 0.5f * kStep <= to) Put(groups_.lame, 0.0f, z + 0.5f * kStep);
        }
    }

    void Lanes(float from, float to) {
        constexpr float kLane = 1.65f;
        constexpr float kRow = 2.0f;
        int good = random_.Range(0, 3);
        const float half = 0.5f * (from + to);
        bool moved = false;
        for (float z = from; z <= to; z += kRow) {
            // The switch happens at the first row at or past the middle, once: from 20 to 32, at
            // the row z = 26.
            if (!moved && z >= half) {
                good = (good + random_.Range(1, 3)) % 3;
                moved = true;
            }
            // Adding 1 or 2 modulo 3 always lands on another lane, so the two items of a row never
            // coincide: good lane 2 with a draw of 1 gives lane 0.
            const int bad = (good + random_.Range(1, 3)) % 3;
            Put(groups_.cool, (good - 1) * kLane, z);
            Put(groups_.lame, (bad - 1) * kLane, z);
        }
    }

    void ShiftingWalls(float from, float to) {
        constexpr float kApart = 4.5f;
        // Furthest a gap's centre may go with the whole gap still on the track: 1.25 for a gap of
        // 2.5.
        const float edge = kHalfWidth - gap_ * 0.5f;
        float centre = random_.Range(-edge, edge);
        // Stopping 2 units early leaves room for the cool character behind the last wall. A
        // 12-unit stretch gets three walls, at 0, 4.5 and 9.
        for (float z = from; z <= to - 2.0f; z += kApart) {
            for (float x = -kHalfWidth; x <= kHalfWidth + 1e-3f; x += kWallSpacing)
                if (std::abs(x - centre) > gap_ * 0.5f) Put(groups_.lame, x, z);
            Put(groups_.cool, centre, z + 2.2f);
            // The next gap lies well to one side of this one, towards the roomier side.
            const float shift = random_.Range(1.0f, 1.8f);
            // Right is taken only if it fits, and by coin toss if left fits too. With edge 1.25,
            // centre 0.5 and shift 1, right would be 1.5, so the gap goes left to -0.5. When
            // neither side fits, the left move is cut off at the edge.
            centre = centre + shift <= edge && (centre - shift < -edge || random_.Value() < 0.5f)
                         ? centre + shift
                         : std::max(-edge, centre - shift);
        }
    }

    void Props(float from, float to) {
        constexpr float kRow = 1.6f;
        for (float z = from; z <= to; z += kRow) {
            // Stopping 1.3 short of the right edge leaves the second prop a valid range at least
            // 1.3 away from the first.
            const float x = random_.Range(-kHalfWidth, kHalfWidth - 1.3f);
            Put(groups_.props, x, z);
            Put(groups_.props, random_.Range(x + 1.3f, kHalfWidth), z);
        }
    }

    const Groups& groups_;
    platform::Random& random_;
    float gap_;
    std::vector<PlacedItem>& placed_;
};

// A stretch of track that loose items keep clear of.
struct Reserved {
    float from;
    float to;
};

}  // namespace

bool ParsePattern(std::string_view name, Pattern& pattern) {
    constexpr std::pair<std::string_view, Pattern> kNames[] = {
        {"cluster", Pattern::Cluster}, {"zigzag", Pattern::Zigzag},
        {"lanes", Pattern::Lanes},     {"shifting-walls", Pattern::ShiftingWalls},
        {"props", Pattern::Props},     {"vip", Pattern::Vip},
        {"hoppers", Pattern::Hoppers}, {"sliding-walls", Pattern::SlidingWalls}};
    for (const auto& [text, value] : kNames)
        if (name == text) {
            pattern = value;
            return true;
        }
    return false;
}

std::vector<PlacedItem> LayOutTrack(const LayoutParameters& parameters,
                                    const ContentLibrary& content) {
    platform::Random random(parameters.seed);
    const Groups groups = GroupsOf(content);
    const float first = kStartClear;
    const float last = std::max(first, parameters.length - kEndClear);
    std::vector<PlacedItem> placed;
    std::vector<float> wallRows;

    const auto facing = [&](float jitter) { return 180.0f + random.Range(-jitter, jitter); };

    // Walls and patterns share the playable stretch in even slots, the patterns spread evenly
    // among the walls.
    const int walls = groups.lame.empty() ? 0 : parameters.walls;
    const int patterns = static_cast<int>(parameters.patterns.size());
    const int blocks = walls + patterns;
    std::vector<Reserved> reserved;
    if (blocks > 0) {
        const float slot = (last - first) / static_cast<float>(blocks);
        const float gap = std::clamp(parameters.gap, 0.0f, 2.0f * kHalfWidth);
        std::vector<bool> isPattern(static_cast<std::size_t>(blocks), false);
        for (int k = 0; k < patterns; ++k)
            isPattern[static_cast<std::size_t>((2 * k + 1) * blocks / (2 * patterns))] = true;
        PatternLayout layout(groups, random, gap, placed);
        int nextPattern = 0;
        for (int block = 0; block < blocks; ++block) {
            const float start = first + slot * static_cast<float>(block);
            if (isPattern[static_cast<std::size_t>(block)]) {
                // In the middle of its slot, with room on both sides for the door to line up.
                const float length =
                    std::min(kPatternLength, slot - 2.0f * std::min(2.0f, 0.2f * slot));
                const float from = Round(start + 0.5f * (slot - length));
                const float to = Round(from + length);
                layout.Lay(parameters.patterns[static_cast<std::size_t>(nextPattern++)], from, to);
                reserved.push_back({from - kWallClearance, to + kWallClearance});
                continue;
            }
            const float z = Round(start + 0.5f * slot);
            const float centre = random.Range(-kHalfWidth + gap * 0.5f, kHalfWidth - gap * 0.5f);
            wallRows.push_back(z);
            for (float x = -kHalfWidth; x <= kHalfWidth + 1e-3f; x += kWallSpacing)
                if (std::abs(x - centre) > gap * 0.5f)
                    placed.push_back(
                        {Pick(groups.lame, random), {Round(x), 0.0f, z}, facing(10.0f), {}});
            if (!groups.cool.empty() && z + kRewardDistance < last) {
                wallRows.push_back(z + kRewardDistance);
                placed.push_back({Pick(groups.cool, random),
                                  {Round(centre), 0.0f, Round(z + kRewardDistance)},
                                  facing(20.0f),
                                  {}});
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
            const bool nearWall =
                std::any_of(
                    wallRows.begin(), wallRows.end(),
                    [&](float row) { return std::abs(row - position.z) < kWallClearance; }) ||
                std::any_of(reserved.begin(), reserved.end(), [&](const Reserved& stretch) {
                    return position.z > stretch.from && position.z < stretch.to;
                });
            const bool crowded =
                std::any_of(placed.begin(), placed.end(), [&](const PlacedItem& other) {
                    const glm::vec2 apart(other.position.x - position.x,
                                          other.position.z - position.z);
                    return glm::length(apart) < kItemSpacing;
                });
            if (nearWall || crowded) continue;
            placed.push_back({Pick(*group, random), position, facing(20.0f), {}});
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
