#include "app/auto_player.h"

#include "app/human_player.h"

#include <algorithm>
#include <cmath>

#include "level_content/item.h"
#include "platform/core/transform.h"
#include "platform/devices/input.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace app {
namespace {

constexpr int kFingerId = 0;

void Inject(platform::World& world, platform::TouchPhase phase, glm::vec2 position) {
    platform::Touch touch;
    touch.phase = phase;
    touch.position = position;
    touch.fingerId = kFingerId;
    world.GetInput().InjectTouch(touch);
}

}  // namespace

SteeringGeometry SteeringGeometryOf(const Tuning& tuning) {
    SteeringGeometry geometry;
    geometry.pad = DragPad{tuning.sidesLimit, tuning.joySens};
    geometry.trackLimits = tuning.trackLimits;
    geometry.openingHalfWidth = tuning.doorOpeningHalfWidth;
    geometry.wallWidth = tuning.doorWallWidth;
    return geometry;
}

AutoPlayer::AutoPlayer(Autoplay kind, std::uint64_t seed, SteeringGeometry geometry,
                       HumanTraits human)
    : kind_(kind), random_(seed ^ 0x5eed5eedULL), geometry_(geometry) {
    if (kind_ == Autoplay::Human) human_ = std::make_unique<HumanPlayer>(seed, geometry, human);
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Steer(platform::World& world, const platform::Transform& door,
                       const platform::Transform* itemParent) {
    if (kind_ == Autoplay::Idle || kind_ == Autoplay::None) return;
    const float doorX = door.Position().x;
    const float targetX = kind_ == Autoplay::Greedy  ? ChooseGreedyX(door, itemParent)
                          : kind_ == Autoplay::Human ? human_->ChooseX(world, door, itemParent)
                                                     : ChooseRandomX(doorX);
    MoveFingerTo(world, doorX, targetX);
}

void AutoPlayer::Release(platform::World& world) {
    if (!fingerDown_) return;
    Inject(world, platform::TouchPhase::Ended, finger_);
    fingerDown_ = false;
}

void AutoPlayer::MoveFingerTo(platform::World& world, float doorX, float targetX) {
    const platform::Input& input = world.GetInput();
    const float width = static_cast<float>(input.ScreenWidth());
    const float height = static_cast<float>(input.ScreenHeight());
    DragPad pad = geometry_.pad;
    pad.screen = {width, height};
    // World units the door moves per pixel of drag.
    const float unitsPerPixel = pad.UnitsPerPixel();

    if (!fingerDown_) {
        // Touch down low in the middle of the screen, clear of the buttons at the top.
        touchDown_ = {width * 0.5f, height * 0.25f};
        finger_ = touchDown_;
        baseX_ = doorX;
        fingerDown_ = true;
        Inject(world, platform::TouchPhase::Began, finger_);
        return;
    }
    float wanted = touchDown_.x + (targetX - baseX_) / unitsPerPixel;
    if (wanted < 0.0f || wanted > width - 1.0f) {
        // Out of room on the screen: lift and grab again where the door stands now.
        Release(world);
        return;
    }
    wanted = std::round(wanted);
    if (wanted == finger_.x) return;  // a still finger reports nothing
    finger_.x = wanted;
    Inject(world, platform::TouchPhase::Moved, finger_);
}

float AutoPlayer::ChooseGreedyX(const platform::Transform& door,
                                const platform::Transform* itemParent) {
    const glm::vec3 doorPosition = door.Position();
    if (!itemParent) return doorPosition.x;

    // The nearest an item behind the door still counts (AheadWeight).
    constexpr float kNearFrom = -0.6f;
    // The items in view, from the stretch of the z index around the door, taken in child order
    // (so every candidate sums its values in the same order as a pass over the track would).
    // Items only leave the track in play; one that joins it means the track was laid out again.
    if (itemParent != indexedParent_ || itemParent->ChildrenJoined() != indexedJoins_)
        IndexTrack(*itemParent);
    // Items waiting on the track do not move; the margin covers any that shifted a little.
    constexpr float kMargin = 2.0f;
    const float from = doorPosition.z + kNearFrom - kMargin;
    const float to = doorPosition.z + geometry_.lookAhead + kMargin;
    window_.clear();
    auto at = std::lower_bound(track_.begin(), track_.end(), from,
                               [](const TrackEntry& entry, float z) { return entry.z < z; });
    for (; at != track_.end() && at->z <= to; ++at) {
        const auto* child =
            static_cast<const platform::Transform*>(platform::Object::Find(at->item));
        if (child && child->Parent() == itemParent)
            window_.emplace_back(child->SiblingIndex(), child);
    }
    std::sort(window_.begin(), window_.end());
    nearby_.clear();
    for (const auto& [index, child] : window_) {
        const platform::SceneObject& object = child->GetObject();
        if (!object.ActiveInHierarchy()) continue;
        const Item* item = object.GetComponent<Item>();
        if (!item || !item->collider || !item->collider->Enabled()) continue;
        const float weight = AheadWeight(child->Position().z - doorPosition.z, geometry_.lookAhead);
        if (weight <= 0.0f) continue;
        const platform::Bounds bounds = item->collider->WorldBounds();
        nearby_.push_back({0.5f * (bounds.min.x + bounds.max.x),
                           0.5f * (bounds.max.x - bounds.min.x), item->CoolnessValue(), weight});
    }
    return BestDoorX(nearby_, doorPosition.x, geometry_);
}

// The door lands on its sideways target from one frame to the next, so what counts is which
// items its opening and walls will cover in the next moments: those decide the score. Items
// further ahead only pull the door towards where it will be needed.
float AheadWeight(float ahead, float lookAhead) {
    constexpr float kNearFrom = -0.6f;
    constexpr float kNearTo = 1.6f;
    if (ahead < kNearFrom || ahead > lookAhead) return 0.0f;
    return ahead <= kNearTo ? 1.0f : 0.2f * std::exp(-(ahead - kNearTo) / 2.5f);
}

float BestDoorX(const std::vector<JudgedItem>& items, float doorX,
                const SteeringGeometry& geometry) {
    constexpr int kCandidates = 89;
    const float limit = geometry.trackLimits;
    float bestX = doorX;
    float bestValue = -1e30f;
    for (int c = 0; c < kCandidates; ++c) {
        const float x = -limit + 2.0f * limit * static_cast<float>(c) / (kCandidates - 1);
        // A person prefers small moves: a slight pull towards where the door already is.
        float value = -0.01f * std::abs(x - doorX);
        for (const JudgedItem& item : items) {
            const float halfWidth = item.halfWidth;
            const float offset = std::abs(item.centreX - x);
            const int coolness = item.coolness;
            const bool inOpening = offset < geometry.openingHalfWidth + halfWidth;
            const bool onWall =
                !inOpening && offset < geometry.openingHalfWidth + geometry.wallWidth + halfWidth;
            float worth = 0.0f;
            if (inOpening) {
                // Taking a cool item scores it; a lame one costs its value and a bit more.
                worth = coolness >= 1 ? 2.0f * coolness : coolness - 1.0f;
                // Half inside is a gamble between the opening and the wall.
                if (offset > geometry.openingHalfWidth - halfWidth) worth *= 0.5f;
            } else if (onWall) {
                // A wall sweeps it away: a loss for a cool item, harmless for a lame one.
                worth = coolness >= 1 ? -1.5f * coolness : 0.1f;
            }
            value += worth * item.weight;
        }
        if (value > bestValue) {
            bestValue = value;
            bestX = x;
        }
    }
    return bestX;
}

void AutoPlayer::IndexTrack(const platform::Transform& itemParent) {
    track_.clear();
    for (const platform::Transform* child : itemParent.Children())
        track_.push_back({child->Position().z, child->Id()});
    std::stable_sort(track_.begin(), track_.end(),
                     [](const TrackEntry& a, const TrackEntry& b) { return a.z < b.z; });
    indexedParent_ = &itemParent;
    indexedJoins_ = itemParent.ChildrenJoined();
}

float AutoPlayer::ChooseRandomX(float doorX) {
    if (framesToNextPick_-- <= 0) {
        randomTarget_ = random_.Range(-geometry_.trackLimits, geometry_.trackLimits);
        framesToNextPick_ = random_.Range(20, 90);
    }
    // Glide towards the pick rather than jump, as a finger would.
    const float step = 0.12f;
    return doorX + std::clamp(randomTarget_ - doorX, -step, step);
}

void InjectTapTopLeft(platform::World& world, glm::vec2 topLeftPixels, bool release) {
    InjectTap(world, world.GetInput().FromTopLeft(topLeftPixels), release);
}

void InjectTap(platform::World& world, glm::vec2 position, bool release) {
    Inject(world, release ? platform::TouchPhase::Ended : platform::TouchPhase::Began, position);
}

}  // namespace app
