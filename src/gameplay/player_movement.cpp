/*
 * Moves the door by turning a sideways target and a forward direction into a new position on each
 * update while the moving flag is set. The drag callbacks write only the target, so input never
 * places the door directly. BeginMovement registers those callbacks and StopMovement takes them
 * off, so the calls belong in pairs. The drag base is captured at the first movement callback of a
 * drag and cleared when the finger lifts.
 */
#include "gameplay/player_movement.h"

#include <algorithm>

#include "gameplay/input_manager.h"
#include "platform/animation/tween_service.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world.h"

namespace {

enum ListenerTag : std::uintptr_t { kMovementTag = 1, kFinishedTag = 2 };

// (b - a) * t + a with t clamped to 0..1.
float Lerp(float a, float b, float t) {
    return (b - a) * std::clamp(t, 0.0f, 1.0f) + a;
}

// Compares the squared length, so a vector shorter than 1e-5 counts as zero.
bool ApproximatelyZero(const glm::vec3& v) {
    return glm::dot(v, v) < 1e-10f;
}

}  // namespace

void PlayerMovement::OnStart() {
    _movementDirection = glm::vec3(0.0f);
    _initialPosition = glm::vec3(0.0f);
}

void PlayerMovement::OnUpdate() {
    if (_shouldMove) GetTransform().SetPosition(TransformPlayerPosition());
}

void PlayerMovement::OnDestroy() {
    // The lists are class-wide and outlive the door: a destroyed door must not stay on them.
    InputManager::TouchMovement.RemoveAll(this);
    InputManager::TouchFinished.RemoveAll(this);
}

void PlayerMovement::BeginMovement() {
    _movementDirection = {0.0f, 0.0f, 1.0f};
    _shouldMove = true;
    AssignInputEvents();
}

void PlayerMovement::StopMovement() {
    _shouldMove = false;
    RemoveListeners();
    _initialPosition = glm::vec3(0.0f);
}

void PlayerMovement::Restart() {
    // A restart during the glide: the restarted door must not be carried on and hidden.
    GetWorld().Tweens().KillAll(*this);
    _gliding = false;
    // If the moving flag is still set, a zero direction keeps the door from advancing until
    // BeginMovement sets it again.
    _movementDirection = glm::vec3(0.0f);
    // The z of 2 makes this count as a captured base, so the next drag uses x = 0 without reading
    // the door's position.
    _initialPosition = kRestartPosition;
    // A target left over from the previous run would snap the door sideways on its first step.
    _targetHorizontalPosition = 0.0f;
    GetTransform().SetPosition(kRestartPosition);
    GetObject().SetActive(true);
}

void PlayerMovement::GlideIntoClub() {
    GetWorld().Tweens().KillAll(*this);
    _gliding = true;
    const glm::vec3 inside = GetTransform().Position() + glm::vec3(0.0f, 0.0f, glideDistance);
    const platform::Ref<PlayerMovement> self(this);
    GetWorld()
        .Tweens()
        .Move(*this, GetTransform(), inside, glideSeconds)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([self] {
            if (PlayerMovement* door = self.Get()) {
                door->_gliding = false;
                door->HideDoor();
            }
        });
}

void PlayerMovement::HideDoor() {
    SetDoorShown(false);
}

void PlayerMovement::ShowDoor() {
    SetDoorShown(true);
}

void PlayerMovement::SetDoorShown(bool shown) {
    platform::Transform& door = GetTransform();
    if (door.ChildCount() == 0) return;
    door.GetChild(0).GetObject().SetActive(shown);
}

void PlayerMovement::AssignInputEvents() {
    const platform::Ref<PlayerMovement> self(this);
    InputManager::TouchMovement.Add(
        [self](glm::vec2 first, glm::vec2 current, float limit) {
            if (PlayerMovement* door = self.Get())
                door->CalculateTargetPosition(first, current, limit);
        },
        ListenerKey{this, kMovementTag});
    InputManager::TouchFinished.Add(
        [self] {
            if (PlayerMovement* door = self.Get()) door->ResetHorizontalPosition();
        },
        ListenerKey{this, kFinishedTag});
}

void PlayerMovement::RemoveListeners() {
    // One stop takes back one begin: a door begun twice stays registered once.
    InputManager::TouchMovement.RemoveLatest(ListenerKey{this, kMovementTag});
    InputManager::TouchFinished.RemoveLatest(ListenerKey{this, kFinishedTag});
}

void PlayerMovement::CalculateTargetPosition(glm::vec2 firstTouchPos, glm::vec2 currentTouchPos,
                                             float /*limit*/) {
    float base = _initialPosition.x;
    if (ApproximatelyZero(_initialPosition)) {
        _initialPosition = GetTransform().Position();
        base = _initialPosition.x;
    }
    // The offset is measured from the start of the drag, not from the last frame: with a base of
    // 1.5, a drag from 0.2 to 0.9 gives 2.2.
    _targetHorizontalPosition = (currentTouchPos.x - firstTouchPos.x) + base;
}

void PlayerMovement::ResetHorizontalPosition() {
    _initialPosition = glm::vec3(0.0f);
}

glm::vec3 PlayerMovement::TransformPlayerPosition() const {
    const glm::vec3 p = GetTransform().Position();
    const float dt = GetWorld().GetTime().deltaTime;
    const float speed = playerSpeed->Value();
    // At frame times of 0.01 s or more the factor clamps to 1 and the door reaches the target at
    // once; at 0.005 s it covers half the remaining way.
    const float x = Lerp(p.x, _targetHorizontalPosition + _movementDirection.x, dt * 100.0f);
    // A speed of 5 over 0.02 s advances z by 0.1. At speed 0 the door stands still but still
    // follows the drag sideways.
    const float z = Lerp(p.z, p.z + _movementDirection.z, dt * speed);
    return {FilterHorizontal(x), 0.0f, z};
}

// Limits the position but not the target: with a limit of 3 and a target of 5, the door waits at 3
// until the drag brings the target back below 3.
float PlayerMovement::FilterHorizontal(float actualX) const {
    const float limit = trackLimits->Value();
    if (limit < actualX) return limit;
    if (actualX < -limit) return -limit;
    return actualX;
}
