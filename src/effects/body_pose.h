#pragma once

#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {
class Animator;
}

/// Poses a procedural person's limbs every frame from its animator's state and time: "Walk"
/// swings arms and legs, "Idle" breathes, "Dance" and "cheer" dance with the arms up, "sad"
/// sulks with the head down. A slouching body (lame people) hunches over; an upright one (cool
/// people) stands tall. Missing joints are skipped; without an animator the body idles. Bodies
/// hidden by the fog are not posed, and none is where nobody sees the pictures (headless).
/// A frame's pose is read from a table of each motion's joint rotations at 64 points of its
/// cycle, made once for the program per posture, and blended between the two nearest points.
class BodyPose : public platform::Component {
public:
    /// The motions a state name maps to (names compare without regard to case).
    enum class Motion { Idle, Walk, Dance, Cheer, Sulk };

    platform::Ref<platform::Animator> animator;
    /// The joints: the spine turns at the hips, the head at the neck, arms at the shoulders,
    /// legs at the hips. Each rest pose is the identity rotation.
    platform::Ref<platform::Transform> hips;
    platform::Ref<platform::Transform> spine;
    platform::Ref<platform::Transform> head;
    platform::Ref<platform::Transform> leftArm;
    platform::Ref<platform::Transform> rightArm;
    platform::Ref<platform::Transform> leftLeg;
    platform::Ref<platform::Transform> rightLeg;
    /// 0 stands tall and confident, 1 hunches with the shoulders in.
    float slouch = 0.0f;
    /// Cycles offset so that a crowd does not move in lockstep (0..1).
    float phase = 0.0f;
    /// Height of the hips at rest, in the body's own units (the hips bob about it).
    float hipHeight = 0.85f;

    static Motion MotionOf(const std::string& stateName);

    /// The joints' rotations and the hips' bob, in the order of the joints above.
    struct Joints {
        glm::quat spine, head, leftArm, rightArm, leftLeg, rightLeg;
        float bob = 0.0f;
    };
    /// The pose worked out from its angles at `turn` of a cycle (0..1) for a posture: what the
    /// table holds at its points.
    static Joints PoseFromAngles(Motion motion, float turn, float slouch);

    /// Beyond the fog's end by more than this (a body's size), a body is out of sight.
    static constexpr float kSightMargin = 3.0f;
    /// For bodies that stand still while nobody sees them (items waiting on the track): out of
    /// sight, the body leaves the late phase until the camera comes near, and its renderers
    /// leave the frame's draw list (DrawRegistry::Park), so thousands of them cost nothing a
    /// frame. Whatever moves such a body while it is away calls WakeUp.
    bool sleepOutOfSight = false;

    /// After the animator's update, so the pose shows this frame's state. Skipped while the
    /// body is out of sight of the main camera (beyond the fog).
    void OnLateUpdate() override;

    /// Back in the late phase after sleeping out of sight (it was moved, or enabled again).
    void WakeUp();
    void OnEnable() override { WakeUp(); }

    /// Poses the joints for `motion` at `cycle` (plays of the state, fraction used).
    void Pose(Motion motion, float cycle);

    /// The posture's table (made at its first use), or null when the program already holds as
    /// many as it makes: such a body is posed from the angles.
    struct PoseTable;
    static const PoseTable* TableFor(float slouch);

private:
    /// Parks or unparks every renderer of the body (this object and those below it).
    void ParkRenderers(bool park);

    std::string stateName_;
    const PoseTable* table_ = nullptr;
    // The slouch the table was looked up for (NaN: not yet).
    float tableSlouch_ = std::numeric_limits<float>::quiet_NaN();
    bool parked_ = false;
    Motion motion_ = Motion::Idle;
};
