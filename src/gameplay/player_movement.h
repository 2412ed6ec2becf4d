#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "shared/shared_variable.h"

/// Drives the club door down the track: while moving it advances along +z at `playerSpeed` and
/// follows the player's horizontal drag (from InputManager's class-wide lists, which it listens
/// to only while moving), clamped to +-`trackLimits`; its height stays 0.
///
/// Drags are relative: each one starts from wherever the door stands when the finger goes down.
class PlayerMovement : public platform::Component {
public:
    /// Forward speed in world units per second, read every frame. Required.
    SharedFloat* playerSpeed = nullptr;
    /// Half-width of the track; the door's x stays within +-trackLimits. Required.
    ConstFloat* trackLimits = nullptr;

    /// Where Restart puts the door.
    static constexpr glm::vec3 kRestartPosition{0.0f, 0.0f, 2.0f};
    /// How far past the end of the track the door glides into the club, and for how long.
    float glideDistance = 6.0f;
    float glideSeconds = 1.0f;

    platform::RequiredReferences Required() const override {
        return {platform::Require("playerSpeed", playerSpeed),
                platform::Require("trackLimits", trackLimits)};
    }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Starts moving forward and listens to the drag. Each call adds one registration.
    void BeginMovement();
    /// Stops moving, removes one registration of each listener and clears the drag base.
    void StopMovement();
    /// Puts the door back at the start of the track and activates it; the next drag starts from
    /// x = 0. The sideways target goes back to 0 as well, so the restarted door stays centred
    /// until the player drags. A glide under way stops. The moving state is left as it is.
    void Restart();
    /// Glides the door `glideDistance` further along the track into the club over
    /// `glideSeconds`, then hides its body: the player sees it go in rather than vanish.
    void GlideIntoClub();
    bool IsGliding() const { return _gliding; }
    /// Hides the door's visible body (its first child); the root stays active.
    void HideDoor();
    /// Shows the visible body again (the next level's door).
    void ShowDoor();

    bool IsMoving() const { return _shouldMove; }
    /// The sideways position the door moves to (not clamped).
    float TargetHorizontalPosition() const { return _targetHorizontalPosition; }

private:
    void AssignInputEvents();
    void RemoveListeners();
    void CalculateTargetPosition(glm::vec2 firstTouchPos, glm::vec2 currentTouchPos, float limit);
    void ResetHorizontalPosition();
    void SetDoorShown(bool shown);
    glm::vec3 TransformPlayerPosition() const;
    float FilterHorizontal(float actualX) const;

    // Only x is used; (0, 0, 0) means "no drag base captured yet".
    glm::vec3 _initialPosition{0.0f};
    glm::vec3 _movementDirection{0.0f};
    float _targetHorizontalPosition = 0.0f;
    bool _shouldMove = false;
    bool _gliding = false;
};
