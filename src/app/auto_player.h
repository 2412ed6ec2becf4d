#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/human_traits.h"
#include "app/options.h"
#include "app/tuning.h"
#include "gameplay/drag_pad.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace app {

class HumanPlayer;

/// What a built-in player needs to know about the door and the track to steer like a person
/// who can see the screen. Made from the tuning by SteeringGeometryOf, so it cannot drift from
/// the game it plays.
struct SteeringGeometry {
    /// The input manager's drag pad (its screen size is taken from the input when steering).
    DragPad pad;
    /// Half-width of the door's travel.
    float trackLimits = 0.0f;
    /// Half-width of the door's opening and width of each side wall.
    float openingHalfWidth = 0.0f;
    float wallWidth = 0.0f;
    /// How far ahead of the door the player looks, in world units.
    float lookAhead = 9.0f;
};

/// The steering geometry of the tuned door and track (the default look-ahead).
SteeringGeometry SteeringGeometryOf(const Tuning& tuning);

/// An item as a player judges it: its collider's centre and half-width along x, its coolness
/// (as the player takes it to be) and how much it counts by its distance ahead.
struct JudgedItem {
    float centreX;
    float halfWidth;
    int coolness;
    float weight;
};

/// How much an item `ahead` units in front of the door counts: fully while the door is about to
/// cover it, little further on (it only pulls the door towards where it will be needed); 0 for
/// an item out of that range.
float AheadWeight(float ahead, float lookAhead);

/// The door x within the track's travel that scores best against `items`, preferring small
/// moves from `doorX`. The same items in the same order give the same answer.
float BestDoorX(const std::vector<JudgedItem>& items, float doorX,
                const SteeringGeometry& geometry);

/// A built-in player. It steers only through the touch path of the input service, as a finger
/// would: one drag per run, the finger's offset from its touch-down point moving the door.
///  - greedy: heads for the cool items ahead and away from lame ones, and keeps cool items off
///    the side walls;
///  - random: drags to a random place every so often;
///  - human: sees and steers as a person does (HumanPlayer);
///  - idle: never touches.
class AutoPlayer {
public:
    AutoPlayer(Autoplay kind, std::uint64_t seed, SteeringGeometry geometry,
               HumanTraits human = {});
    ~AutoPlayer();

    /// Before every frame of a run: reads the door and the items under `itemParent` and injects
    /// this frame's touch.
    void Steer(platform::World& world, const platform::Transform& door,
               const platform::Transform* itemParent);
    /// Lifts the finger (the run is over); the next Steer starts a new drag.
    void Release(platform::World& world);

private:
    float ChooseGreedyX(const platform::Transform& door, const platform::Transform* itemParent);
    float ChooseRandomX(float doorX);
    void MoveFingerTo(platform::World& world, float doorX, float targetX);

    Autoplay kind_;
    platform::Random random_;
    SteeringGeometry geometry_;
    bool fingerDown_ = false;
    glm::vec2 touchDown_{0.0f};
    glm::vec2 finger_{0.0f};
    float baseX_ = 0.0f;
    float randomTarget_ = 0.0f;
    int framesToNextPick_ = 0;
    // Kept between frames so that steering does not allocate once it has seen a full view.
    std::vector<JudgedItem> nearby_;
    std::unique_ptr<HumanPlayer> human_;

    // The track's items sorted by their z when last seen, so a frame looks only at those
    // around the door. Rebuilt when items were added (or the track changed); items that left
    // the track are skipped.
    struct TrackEntry {
        float z;
        platform::ObjectId item;
    };
    void IndexTrack(const platform::Transform& itemParent);
    std::vector<TrackEntry> track_;
    std::vector<std::pair<int, const platform::Transform*>> window_;
    const platform::Transform* indexedParent_ = nullptr;
    std::uint32_t indexedJoins_ = 0;
};

/// Taps a screen point: the finger goes down now and up on the next frame (the input service
/// shows Began, then Ended). Window pixels from the top-left, as a screenshot shows them.
void InjectTapTopLeft(platform::World& world, glm::vec2 topLeftPixels, bool release);
/// The same at a point in screen pixels from the bottom-left.
void InjectTap(platform::World& world, glm::vec2 position, bool release);

}  // namespace app
