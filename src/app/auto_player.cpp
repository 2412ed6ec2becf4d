#include "app/auto_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level_content/item.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace app {
namespace {

constexpr int kFingerId = 0;
// Half the depth of the door's triggers along the track.
constexpr float kDoorHalfDepth = 0.2f;
// Items this close to the door's triggers meet them within a step or two.
constexpr float kArrivingGap = 0.25f;
// How far an item's box may reach beyond its root along the track, with room to spare.
constexpr float kFarMargin = 2.0f;
// World units the greedy finger moves the door per frame at most: a swipe across the track
// takes about a third of a second, a quick but human flick.
constexpr float kGreedyStep = 0.2f;

void Inject(platform::World& world, platform::TouchPhase phase, glm::vec2 position) {
    platform::Touch touch;
    touch.phase = phase;
    touch.position = position;
    touch.fingerId = kFingerId;
    world.GetInput().InjectTouch(touch);
}

}  // namespace

AutoPlayer::AutoPlayer(Autoplay kind, std::uint64_t seed, SteeringGeometry geometry)
    : kind_(kind), random_(seed ^ 0x5eed5eedULL), geometry_(geometry) {}

void AutoPlayer::Steer(platform::World& world, const platform::Transform& door,
                       const platform::Transform* itemParent) {
    if (kind_ == Autoplay::Idle || kind_ == Autoplay::None) return;
    const float doorX = door.Position().x;
    const float targetX =
        kind_ == Autoplay::Greedy ? ChooseGreedyX(door, itemParent) : ChooseRandomX(doorX);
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
    // World units the door moves per pixel of drag.
    const float unitsPerPixel = geometry_.joySens * 2.0f * geometry_.sidesLimit / width;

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
                                const platform::Transform* itemParent) const {
    const glm::vec3 doorPosition = door.Position();
    if (!itemParent) return doorPosition.x;

    constexpr int kCandidates = 45;
    const float limit = geometry_.trackLimits;
    std::array<float, kCandidates> candidates{};
    std::array<float, kCandidates> values{};
    for (int c = 0; c < kCandidates; ++c) {
        candidates[c] = -limit + 2.0f * limit * static_cast<float>(c) / (kCandidates - 1);
        // A person prefers small moves: a slight pull towards where the door already is.
        values[c] = -0.02f * std::abs(candidates[c] - doorPosition.x);
    }
    for (const platform::Transform* child : itemParent->Children()) {
        const platform::SceneObject& object = child->GetObject();
        if (!object.ActiveInHierarchy()) continue;
        const Item* item = object.GetComponent<Item>();
        if (!item || !item->collider || !item->collider->Enabled()) continue;
        // Most of the track lies far ahead: the root's position rules it out before the
        // dearer collider box is worked out.
        if (child->Position().z - doorPosition.z > geometry_.lookAhead + kFarMargin) continue;
        // An item's fate is settled on the step its box first meets the door's triggers: the
        // items about to arrive count most, those further on guide the way there.
        const platform::Bounds bounds = item->collider->WorldBounds();
        if (bounds.max.z < doorPosition.z - kDoorHalfDepth) continue;
        const float gap = bounds.min.z - doorPosition.z - kDoorHalfDepth;
        if (gap > geometry_.lookAhead) continue;
        const float weight = gap <= kArrivingGap ? 10.0f : 1.0f / (1.0f + gap);
        const float worth = weight * static_cast<float>(item->CoolnessValue());
        const float halfWidth = 0.5f * (bounds.max.x - bounds.min.x);
        const float centre = bounds.Center().x;
        for (int c = 0; c < kCandidates; ++c) {
            // Wholly inside the opening it enters; straddling a post it may meet the wall
            // first; further out a wall sweeps it away, which costs a cool item its value and
            // spares the score a lame one.
            const float offset = std::abs(centre - candidates[c]);
            if (offset <= geometry_.openingHalfWidth - halfWidth)
                values[c] += worth;
            else if (offset < geometry_.openingHalfWidth + halfWidth)
                values[c] += 0.5f * worth;
        }
    }
    const auto best = std::max_element(values.begin(), values.end()) - values.begin();
    return doorPosition.x +
           std::clamp(candidates[best] - doorPosition.x, -kGreedyStep, kGreedyStep);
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
    const glm::vec2 position = world.GetInput().FromTopLeft(topLeftPixels);
    Inject(world, release ? platform::TouchPhase::Ended : platform::TouchPhase::Began, position);
}

}  // namespace app
