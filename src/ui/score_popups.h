#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

namespace platform {
class Camera;
class Canvas;
class TextLabel;
class Transform;
}  // namespace platform

/// A floating "+N" or "-N" where an item entered: each change of the score during a run shows
/// the difference over `anchor` (the door) on the screen, in green for a gain and red for a
/// loss, rising and fading. A few labels are reused in turn (nothing is made per change).
class ScorePopups : public platform::Component {
public:
    static constexpr std::size_t kLabels = 4;
    static constexpr float kSeconds = 0.8f;
    /// How far a popup rises over its life, in canvas units.
    static constexpr float kRise = 90.0f;

    /// The score. Required.
    SharedInt* coolness = nullptr;
    /// The world point the popups start over (the door). Required.
    platform::Ref<platform::Transform> anchor;
    glm::vec3 worldOffset{0.0f, 2.6f, 0.0f};
    /// The labels, children of a canvas, inactive while unused.
    std::array<platform::Ref<platform::TextLabel>, kLabels> labels;

    platform::RequiredReferences Required() const override;
    void OnUpdate() override;

    /// Gameplay starts: changes of the score show from now on.
    void BeginRun();
    /// The track ended (or a new level loads): no more popups.
    void EndRun();
    /// The score changed to `value` (its change notification).
    void ShowChange(int value);

    /// Popups showing now, shown since the start, and whether changes show (a run is on).
    int Showing() const;
    long ShownCount() const { return shown_; }
    bool IsRunning() const { return running_; }

private:
    struct Popup {
        float seconds = -1.0f;
        glm::vec2 start{0.0f};
    };
    void Place(std::size_t index);

    std::array<Popup, kLabels> popups_{};
    std::size_t next_ = 0;
    int last_ = 0;
    bool running_ = false;
    long shown_ = 0;
};
