#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/easing.h"
#include "platform/core/object.h"

namespace platform {

class Component;
class Transform;
class TweenService;

/// A handle on a running tween, returned by value. It stays safe to use after the tween ended:
/// the setters then do nothing and IsActive answers false.
class Tween {
public:
    Tween() = default;

    /// The curve of the tween; OutQuad unless set.
    Tween& SetEase(Ease ease);
    /// Called once when the tween reaches its end (never when it is killed or its owner or
    /// target is destroyed). Replaces an earlier completion action.
    Tween& OnComplete(std::function<void()> action);
    /// Runs on real time (ignores the time scale) instead of game time.
    Tween& SetRealTime(bool realTime = true);
    /// Stops the tween where it is, without its completion action.
    void Kill();
    /// True while the tween runs.
    bool IsActive() const;

private:
    friend class TweenService;
    Tween(TweenService* service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}

    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// Runs every tween; the world owns it and advances it once per frame, after the frame routines.
/// A tween belongs to the component that started it (its owner) and ends silently when the owner
/// or the tween's target transform is destroyed. A tween takes its start value on its first
/// advance, so it starts from whatever holds when it starts running. Tweens on the same target
/// all run; nothing is replaced unless killed. Tweens live in a pool of slots that grows only
/// when more run at once than ever before.
class TweenService {
public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    /// A float from `getter()` (read when the tween starts) to `to`, written through `setter`.
    Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter,
             float to, float duration);
    /// The target's world position to `to`.
    Tween Move(Component& owner, Transform& target, glm::vec3 to, float duration);
    Tween LocalMove(Component& owner, Transform& target, glm::vec3 to, float duration);
    /// The target's world rotation to `to` (spherical interpolation).
    Tween Rotate(Component& owner, Transform& target, glm::quat to, float duration);
    Tween LocalRotate(Component& owner, Transform& target, glm::quat to, float duration);
    /// The target's local scale to `to`.
    Tween Scale(Component& owner, Transform& target, glm::vec3 to, float duration);
    /// A decaying swing of the target's local rotation about its start: it begins turned by
    /// `punchDegrees` (Euler, degrees), swings `vibrato` times per second, reaching
    /// `elasticity` (0..1) of the current amplitude on the opposite side, and is back exactly on
    /// the start rotation at the end of `duration`.
    Tween PunchRotation(Component& owner, Transform& target, glm::vec3 punchDegrees, float duration,
                        int vibrato = 10, float elasticity = 1.0f);
    /// Calls `call` after `seconds` of real time.
    Tween DelayedCall(Component& owner, float seconds, std::function<void()> call);

    /// Room for `running` tweens at once: starting tweens while no more than that run never
    /// allocates. A level reserves what its layout can start at once before it is played.
    void Reserve(std::size_t running);

    /// Kills every tween that `owner` started.
    void KillAll(const Component& owner);
    /// Number of running tweens.
    std::size_t ActiveCount() const { return activeCount_; }

    /// Advances game-time tweens by `gameDelta` and real-time ones by `realDelta`. Completion
    /// actions run inside; tweens they start begin on the next advance.
    void Advance(float gameDelta, float realDelta);

private:
    friend class Tween;
    struct Slot;
    enum class Kind : std::uint8_t;  // what a slot animates; listed in the .cpp

    Slot* Find(std::uint32_t index, std::uint32_t generation);
    const Slot* Find(std::uint32_t index, std::uint32_t generation) const;
    Tween Start(Component& owner, Transform* target, float duration, Slot*& slot);
    // The transform tweens differ only in their kind and target value.
    Tween StartVector(Component& owner, Transform& target, float duration, Kind kind, glm::vec3 to);
    Tween StartRotation(Component& owner, Transform& target, float duration, Kind kind,
                        glm::quat to);
    /// Reads the start value of a transform tween from its target.
    static void CaptureStart(Kind kind, Transform& target, glm::vec3& vector, glm::quat& rotation);
    void Release(std::uint32_t index);
    void Apply(Slot& slot, float fraction);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t activeCount_ = 0;
    std::uint32_t advanceSerial_ = 0;
};

}  // namespace platform
