#pragma once

#include <cstdint>
#include <vector>

#include "app/auto_player.h"
#include "app/human_traits.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace app {

/// The human-like built-in player's eyes, judgement and hand. It sees only the items inside the
/// main camera's view; it judges them with the greedy player's judgement, but now and then
/// wrongly (a cool item taken for a lame one, or one overlooked); it plans for where the door
/// will be once its finger answers, and the finger follows each plan a reaction time late,
/// aimed with some error and no faster than a hand moves. Its randomness is its own seeded source,
/// so the same seed and the same frames give the same run.
class HumanPlayer {
public:
    HumanPlayer(std::uint64_t seed, SteeringGeometry geometry, HumanTraits traits);

    /// The door x the finger holds this frame; call once per frame of a run.
    float ChooseX(platform::World& world, const platform::Transform& door,
                  const platform::Transform* itemParent);

    /// The items inside the camera's view on the last ChooseX, in child order.
    const std::vector<platform::ObjectId>& InView() const { return inView_; }

private:
    // What the player remembers of an item since it came into view.
    struct Memory {
        platform::ObjectId item;
        // The coolness the player takes it to have; overlooked items are not judged at all.
        int judgedCoolness = 0;
        bool overlooked = false;
        bool inViewNow = false;
    };
    // A plan of the door's x, made at a moment of game time.
    struct Plan {
        double time = 0.0;
        float x = 0.0f;
    };

    Memory& Remember(platform::ObjectId item, int coolness);
    void Look(platform::World& world, const platform::Transform& door,
              const platform::Transform& itemParent, float anticipation);
    float AimError();
    float PlannedX(double moment, float fallback);

    SteeringGeometry geometry_;
    HumanTraits traits_;
    platform::Random random_;
    double now_ = 0.0;
    float lastDoorZ_ = 0.0f;
    bool started_ = false;
    float handX_ = 0.0f;
    float aimError_ = 0.0f;
    double aimStart_ = 0.0;
    float lastPlan_ = 0.0f;
    std::vector<Memory> memory_;
    std::vector<JudgedItem> judged_;
    std::vector<platform::ObjectId> inView_;
    // The plans of the last moments, oldest first, in a ring.
    std::vector<Plan> plans_;
    std::size_t planStart_ = 0;
    std::size_t planCount_ = 0;
};

}  // namespace app
