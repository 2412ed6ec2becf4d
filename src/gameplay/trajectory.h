#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/object_template.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"
#include "shared/shared_variable.h"

/// Draws the ballistic arc of a projectile launched from its object at `speed` and `angle` as a
/// line and as a row of fading dots, and gives the matching launch velocity. The arc lies in the
/// line's Y-Z plane (Z forward, Y up) and lands back at launch height. Needs a line renderer on
/// its own object; shown or hidden is that renderer's enabled state.
class Trajectory : public platform::Component {
public:
    /// Segments of the arc (at least 1); the arc has resolution + 1 points.
    int resolution = 10;
    /// Launch speed, world units per second.
    float speed = 10.0f;
    /// Elevation in degrees above the horizontal.
    float angle = 30.0f;
    /// Not read.
    platform::Ref<platform::Transform> target;
    /// Taken from the own object on the first frame.
    platform::Ref<platform::LineRenderer> lineRenderer;
    /// Master switch of the preview.
    bool isTrajectoryVisible = false;
    /// Opacity lost from one dot to the next.
    const SharedFloat* deltaTransparencyTrajectory = nullptr;
    /// Lowest opacity a dot gets.
    const SharedFloat* maxTransparencyTrajectory = nullptr;
    /// Uniform scale of every dot.
    const SharedFloat* dotRadiusTrajectory = nullptr;
    /// The dots, reused from frame to frame and grown on demand.
    std::vector<platform::Ref<platform::SceneObject>> dotsGO;
    /// The dot; it carries a mesh renderer whose material colour has an opacity.
    platform::TemplateRef dotPrefab;

    void OnStart() override;
    void OnUpdate() override;

    /// Disables the line renderer; the next update hides the dots.
    void HideTrajectory();
    /// Sets the line renderer's enabled state to `isTrajectoryVisible`.
    void ShowTrajectory();
    /// `speed` along the launch direction: (0, sin, cos) of the angle for 0 < angle < 90;
    /// zero for an angle of 0, straight down for negative angles.
    glm::vec3 GetLaunchVelocity() const;

private:
    void RenderArc(float launchSpeed, float launchAngle, int numberOfLines);
    /// Horizontal range with `gravity` a positive magnitude and `initialHeight` the launch
    /// height above the landing point.
    static float TrajectoryDistance(float launchSpeed, float launchAngle, float gravity,
                                    float initialHeight);
    float GravityY() const;

    std::vector<glm::vec3> position;
    // Reused every frame, so drawing the arc allocates nothing once it has been drawn.
    std::vector<glm::vec3> arcPoints_;
};
