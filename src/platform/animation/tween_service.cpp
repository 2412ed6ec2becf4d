/*
 * Runs tweens from a pool of reusable slots, moving floats and transforms towards a goal over time
 * or making a delayed call. Each factory method takes a slot through Start and fills in what its
 * kind needs; Advance then captures the start value, adds the time step, applies the eased value
 * and finishes the tween. A Tween handle holds only an index and a generation, so it goes stale
 * once its slot is released. Callbacks may start or kill tweens, which is why Advance looks its
 * slot up again after running them.
 */
#include "platform/animation/tween_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

// Decides which slot fields are used: Float works through the getter and setter, Delay only
// through `call`, and the others through the target transform.
enum class TweenService::Kind : std::uint8_t {
    Float,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Punch,
    Delay,
};

// One pooled tween. Release raises `generation`, so a handle made with generation 1 no longer
// matches when the slot is reused with generation 2.
struct TweenService::Slot {
    std::uint32_t generation = 1;
    bool active = false;
    // Whether the start value has been captured, which happens at the first advance and not at
    // creation.
    bool started = false;
    bool realTime = false;
    // Tells a tween made without a target from one whose target has since gone; only the latter is
    // dropped.
    bool hasTarget = false;
    Kind kind = Kind::Float;
    Ease ease = kDefaultEase;
    // The advance during which the tween was made; it first runs on the next one.
    std::uint32_t bornIn = 0;
    Ref<Component> owner;
    Ref<Transform> target;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float fromFloat = 0.0f;
    float toFloat = 0.0f;
    glm::vec3 fromVector{0.0f};
    // The goal, or for Punch the swing in degrees.
    glm::vec3 toVector{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> call;
    std::function<void()> onComplete;
};

// The ease is read at every advance, so changing it in mid-run makes the value jump to the new
// curve. On a stale handle this does nothing, as with the other setters.
Tween& Tween::SetEase(Ease ease) {
    if (service_)
        if (auto* slot = service_->Find(index_, generation_)) slot->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (service_)
        if (auto* slot = service_->Find(index_, generation_)) slot->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (service_)
        if (auto* slot = service_->Find(index_, generation_)) slot->realTime = realTime;
    return *this;
}

// Ends the tween where it stands: the goal is not applied and the completion action does not run.
void Tween::Kill() {
    if (service_ && service_->Find(index_, generation_)) service_->Release(index_);
}

bool Tween::IsActive() const {
    return service_ && service_->Find(index_, generation_);
}

// Defaulted here because Slot is a complete type only in this file.
TweenService::TweenService() = default;
TweenService::~TweenService() = default;

TweenService::Slot* TweenService::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.active && slot.generation == generation ? &slot : nullptr;
}

const TweenService::Slot* TweenService::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenService*>(this)->Find(index, generation);
}

void TweenService::Reserve(std::size_t running) {
    // Capacity only: the slots are made in use as before, so tweens keep their indices and
    // their order of advance.
    slots_.reserve(running);
    // A slot is on the free list at most once, so room for as many entries as there are slots is
    // enough.
    free_.reserve(std::max(running, slots_.capacity()));
}

// Takes the most recently freed slot, or grows the pool. `out` is valid only until the pool grows
// again, so callers fill the slot at once. They must set `kind` themselves, since a reused slot
// still holds its old one.
Tween TweenService::Start(Component& owner, Transform* target, float duration, Slot*& out) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room for every slot to be freed, so releasing never allocates.
        free_.reserve(slots_.capacity());
    }
    Slot& slot = slots_[index];
    slot.active = true;
    slot.started = false;
    slot.realTime = false;
    slot.ease = kDefaultEase;
    // A tween made between advances 5 and 6 is marked 5 and first runs in 6; one made during 6 is
    // marked 6 and waits for 7.
    slot.bornIn = advanceSerial_;
    slot.owner = Ref<Component>(owner);
    slot.hasTarget = target != nullptr;
    slot.target = Ref<Transform>(target);
    // A negative duration becomes 0, which completes at the first advance.
    slot.duration = std::max(duration, 0.0f);
    slot.elapsed = 0.0f;
    ++activeCount_;
    out = &slot;
    return Tween(this, index, slot.generation);
}

void TweenService::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.active) return;
    slot.active = false;
    // Makes every handle to the finished tween stale before the slot can be handed out again.
    ++slot.generation;
    // Drop the captured state now rather than when the slot is reused.
    slot.getter = nullptr;
    slot.setter = nullptr;
    slot.call = nullptr;
    slot.onComplete = nullptr;
    free_.push_back(index);
    --activeCount_;
}

Tween TweenService::To(Component& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
    Slot* slot;
    Tween tween = Start(owner, nullptr, duration, slot);
    slot->kind = Kind::Float;
    slot->getter = std::move(getter);
    slot->setter = std::move(setter);
    slot->toFloat = to;
    return tween;
}

Tween TweenService::StartVector(Component& owner, Transform& target, float duration, Kind kind,
                                glm::vec3 to) {
    Slot* slot;
    Tween tween = Start(owner, &target, duration, slot);
    slot->kind = kind;
    slot->toVector = to;
    return tween;
}

Tween TweenService::StartRotation(Component& owner, Transform& target, float duration, Kind kind,
                                  glm::quat to) {
    Slot* slot;
    Tween tween = Start(owner, &target, duration, slot);
    slot->kind = kind;
    // Slerp expects unit quaternions, so the goal is normalised once here.
    slot->toRotation = glm::normalize(to);
    return tween;
}

Tween TweenService::Move(Component& owner, Transform& target, glm::vec3 to, float duration) {
    return StartVector(owner, target, duration, Kind::Move, to);
}

Tween TweenService::LocalMove(Component& owner, Transform& target, glm::vec3 to, float duration) {
    return StartVector(owner, target, duration, Kind::LocalMove, to);
}

Tween TweenService::Rotate(Component& owner, Transform& target, glm::quat to, float duration) {
    return StartRotation(owner, target, duration, Kind::Rotate, to);
}

Tween TweenService::LocalRotate(Component& owner, Transform& target, glm::quat to, float duration) {
    return StartRotation(owner, target, duration, Kind::LocalRotate, to);
}

Tween TweenService::Scale(Component& owner, Transform& target, glm::vec3 to, float duration) {
    return StartVector(owner, target, duration, Kind::Scale, to);
}

Tween TweenService::PunchRotation(Component& owner, Transform& target, glm::vec3 punchDegrees,
                                  float duration, int vibrato, float elasticity) {
    Slot* slot;
    Tween tween = Start(owner, &target, duration, slot);
    slot->kind = Kind::Punch;
    slot->toVector = punchDegrees;
    // With a vibrato of 0 the cosine stays at 1, so the punch only fades out without swinging.
    slot->vibrato = std::max(vibrato, 0);
    slot->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

Tween TweenService::DelayedCall(Component& owner, float seconds, std::function<void()> call) {
    Slot* slot;
    Tween tween = Start(owner, nullptr, seconds, slot);
    slot->kind = Kind::Delay;
    // Has to follow Start, which resets the flag. The delay counts real time unless the caller
    // changes it through SetRealTime.
    slot->realTime = true;
    slot->call = std::move(call);
    return tween;
}

// Compares ids, so the owners need not be resolved. Releasing keeps the pool's size, so the index
// loop stays valid, and no completion actions run.
void TweenService::KillAll(const Component& owner) {
    const ObjectId id = owner.Id();
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].owner.Id() == id) Release(i);
}

// Reads the same property that Apply later writes for this kind; Punch shares the local rotation.
// Only one of the two outputs is set.
void TweenService::CaptureStart(Kind kind, Transform& target, glm::vec3& vector,
                                glm::quat& rotation) {
    switch (kind) {
        case Kind::Move:
            vector = target.Position();
            break;
        case Kind::LocalMove:
            vector = target.LocalPosition();
            break;
        case Kind::Scale:
            vector = target.LocalScale();
            break;
        case Kind::Rotate:
            rotation = target.Rotation();
            break;
        case Kind::LocalRotate:
        case Kind::Punch:
            rotation = target.LocalRotation();
            break;
        default:
            break;
    }
}

namespace {

// The punch's offset from its start, in degrees, at `eased` (0..1) of the way through a
// punch of `duration` seconds: a cosine swing whose amplitude falls linearly to exactly 0.
glm::vec3 PunchOffset(const glm::vec3& punch, float eased, float duration, int vibrato,
                      float elasticity) {
    // For a punch of 30 degrees, vibrato 10, duration 0.2 and elasticity 0.5, halfway through
    // gives cos(pi) = -1; elasticity halves that backward swing and the fade halves it again, so
    // the offset is -7.5 degrees.
    const float swing =
        std::cos(std::numbers::pi_v<float> * static_cast<float>(vibrato) * eased * duration);
    const float side = swing >= 0.0f ? swing : swing * elasticity;
    return punch * ((1.0f - eased) * side);
}

}  // namespace

// Writes the value for `fraction`, the linear progress from 0 to 1. Each value is computed from
// the captured start and not from the last one written, so rounding does not build up.
void TweenService::Apply(Slot& slot, float fraction) {
    const float eased = Evaluate(slot.ease, fraction);
    if (slot.kind == Kind::Float) {
        if (slot.setter) slot.setter(slot.fromFloat + (slot.toFloat - slot.fromFloat) * eased);
        return;
    }
    if (slot.kind == Kind::Delay) return;
    Transform* target = slot.target.Get();
    if (!target) return;
    switch (slot.kind) {
        case Kind::Move:
            target->SetPosition(glm::mix(slot.fromVector, slot.toVector, eased));
            break;
        case Kind::LocalMove:
            target->SetLocalPosition(glm::mix(slot.fromVector, slot.toVector, eased));
            break;
        case Kind::Scale:
            target->SetLocalScale(glm::mix(slot.fromVector, slot.toVector, eased));
            break;
        case Kind::Rotate:
            target->SetRotation(glm::slerp(slot.fromRotation, slot.toRotation, eased));
            break;
        case Kind::LocalRotate:
            target->SetLocalRotation(glm::slerp(slot.fromRotation, slot.toRotation, eased));
            break;
        case Kind::Punch:
            // Multiplying on the right turns the target about its own axes as they stood at the
            // start.
            target->SetLocalRotation(slot.fromRotation *
                                     QuatFromEuler(PunchOffset(slot.toVector, eased, slot.duration,
                                                               slot.vibrato, slot.elasticity)));
            break;
        default:
            break;
    }
}

// Steps the tweens in slot order, not in order of creation, since freed slots are reused.
void TweenService::Advance(float gameDelta, float realDelta) {
    ++advanceSerial_;
    // Tweens made by completion actions during this pass land in new or freed slots and are
    // skipped by their birth mark; the count is taken once so a growing pool is safe.
    const std::size_t count = slots_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        Slot* slot = &slots_[i];
        if (!slot->active || slot->bornIn == advanceSerial_) continue;
        // A tween whose owner or target is gone is dropped without its completion action.
        if (!slot->owner.IsValid() || (slot->hasTarget && !slot->target.IsValid())) {
            Release(i);
            continue;
        }
        // Kept outside the slot, so that later lookups can tell whether a callback released or
        // replaced this tween.
        const std::uint32_t generation = slot->generation;
        if (!slot->started) {
            slot->started = true;
            if (slot->kind == Kind::Float) {
                if (slot->getter) slot->fromFloat = slot->getter();
            } else if (slot->hasTarget) {
                CaptureStart(slot->kind, *slot->target, slot->fromVector, slot->fromRotation);
            }
            // The getter may have changed the pool.
            slot = Find(i, generation);
            if (!slot) continue;
        }
        slot->elapsed += slot->realTime ? realDelta : gameDelta;
        // Overshoot is cut off: 0.6 s into a 0.5 s tween gives 1, so the last step lands on the
        // end of the curve. A zero duration also gives 1, avoiding a division by zero.
        const float fraction =
            slot->duration > 0.0f ? std::min(slot->elapsed / slot->duration, 1.0f) : 1.0f;
        Apply(*slot, fraction);
        // A setter may kill this tween or start others (which can move the pool).
        slot = Find(i, generation);
        if (!slot || fraction < 1.0f) continue;

        // Both actions are moved out first because Release clears them. Releasing before they run
        // means they see this tween as inactive and may start a new one in the same slot.
        auto call = std::move(slot->call);
        auto onComplete = std::move(slot->onComplete);
        Release(i);
        if (call) call();
        if (onComplete) onComplete();
    }
}

}  // namespace platform
