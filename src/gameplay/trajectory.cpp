/*
 * Computes a projectile's parabola from speed, angle and the world's gravity, hands the points to
 * the line renderer, then reads them back to place one dot on each. OnStart has to find the line
 * renderer before an update can draw. While the preview is switched on, the renderer's enabled
 * state selects the work of each update: rebuild the arc and its dots, or deactivate the dots. The
 * launch velocity uses the same range formula as the arc.
 */
#include "gameplay/trajectory.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/world.h"
#include "utility/engine_utilities.h"

namespace {

// An unset variable reads as 0, so without a dot radius the dots are scaled to nothing.
float ValueOf(const SharedFloat* variable) {
    return variable ? variable->Value() : 0.0f;
}

// Vectors shorter than 1e-5 normalise to zero.
glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Trajectory::OnStart() {
    lineRenderer = GetObject().GetComponent<platform::LineRenderer>();
    position.assign(static_cast<std::size_t>(resolution > 0 ? resolution + 1 : 1), glm::vec3(0));
}

void Trajectory::OnUpdate() {
    platform::LineRenderer* line = lineRenderer.Get();
    if (!line || !isTrajectoryVisible) return;
    if (line->Enabled()) {
        RenderArc(speed, angle, resolution);
        return;
    }
    for (const auto& dot : dotsGO)
        if (platform::SceneObject* object = dot.Get()) object->SetActive(false);
}

void Trajectory::HideTrajectory() {
    if (platform::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void Trajectory::ShowTrajectory() {
    if (platform::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(isTrajectoryVisible);
}

float Trajectory::GravityY() const {
    return GetWorld().Physics().gravity.y;
}

// Takes the angle in radians. At launch height 0 the root equals the size of vy, so a downward
// launch cancels to a range of 0. With speed 10, 30 degrees and gravity 9.81 the range is 8.66 /
// 9.81 * (5 + 5), about 8.83.
float Trajectory::TrajectoryDistance(float launchSpeed, float launchAngle, float gravity,
                                     float initialHeight) {
    const float vy = launchSpeed * std::sin(launchAngle);
    const float distance = ((std::cos(launchAngle) * launchSpeed) / gravity) *
                           (vy + std::sqrt((gravity + gravity) * initialHeight + vy * vy));
    // Without gravity (or with it pointing up) there is no landing point: nothing to draw.
    return std::isfinite(distance) ? distance : 0.0f;
}

void Trajectory::RenderArc(float launchSpeed, float launchAngle, int numberOfLines) {
    // The arc divides by its segment count.
    if (numberOfLines < 1) numberOfLines = 1;
    platform::LineRenderer& line = *lineRenderer;
    const float theta = launchAngle * EngineUtilities::kDeg2Rad;
    const float g = GravityY();
    const float distance = TrajectoryDistance(launchSpeed, theta, -g, 0.0f);
    const float horizontal = speed * std::cos(theta);
    const float denominator = horizontal * horizontal * -2.0f;

    arcPoints_.resize(static_cast<std::size_t>(numberOfLines) + 1);
    for (int i = 0; i <= numberOfLines; ++i) {
        const float z = distance * (static_cast<float>(i) / static_cast<float>(numberOfLines));
        // A zero launch speed gives 0 / 0 here; every point then stays at the launch point.
        const float drop = denominator != 0.0f ? (z * (z * -g)) / denominator : 0.0f;
        // Straight-line climb plus a negative drop. In the same example, halfway at z = 4.41 this
        // is 2.55 - 1.27 = 1.27, the peak, and at z = 8.83 the two cancel.
        arcPoints_[static_cast<std::size_t>(i)] = {0.0f, z * std::tan(theta) + drop, z};
    }
    line.SetPositions(arcPoints_);

    const float delta = ValueOf(deltaTransparencyTrajectory);
    const float floor = ValueOf(maxTransparencyTrajectory);
    const float radius = ValueOf(dotRadiusTrajectory);
    platform::Transform* parent = GetTransform().Parent();
    // Starts one step too high because the loop subtracts first, which leaves the first dot at 1.
    // A step of 0.3 with a floor of 0.2 gives 1, 0.7, 0.4, 0.2, 0.2.
    float alpha = delta + 1.0f;
    for (int i = 0; i < line.PositionCount(); ++i) {
        alpha -= delta;
        if (alpha < floor) alpha = floor;
        const auto index = static_cast<std::size_t>(i);
        // Covers both a slot not yet filled and a dot that no longer exists; the latter is
        // replaced in place so that indices keep matching the arc points.
        if (index >= dotsGO.size() || !dotsGO[index].IsValid()) {
            if (!dotPrefab) return;
            platform::Ref<platform::SceneObject> created(GetScene().Instantiate(*dotPrefab));
            if (index >= dotsGO.size())
                dotsGO.push_back(created);
            else
                dotsGO[index] = created;
        }
        platform::SceneObject& dot = *dotsGO[index];
        dot.GetTransform().SetParent(parent, true);
        dot.GetTransform().SetLocalPosition(line.GetPosition(i));
        dot.GetTransform().SetLocalScale(glm::vec3(radius));
        if (auto* renderer = dot.GetComponent<platform::MeshRenderer>()) {
            platform::Material& material = renderer->GetMaterial();
            glm::vec4 color = material.MainColor();
            color.a = alpha;
            material.SetMainColor(color);
        }
        dot.SetActive(true);
    }
}

glm::vec3 Trajectory::GetLaunchVelocity() const {
    const float theta = angle * EngineUtilities::kDeg2Rad;
    const float distance = TrajectoryDistance(speed, theta, -GravityY(), 0.0f);
    // Only whether the range is zero matters here, as normalising drops its length. At 30 degrees
    // (0, 0.577, 1) normalises to (0, 0.5, 0.866), and speed 10 gives (0, 5, 8.66).
    const glm::vec3 h = Normalized(glm::vec3(0.0f, 0.0f, distance));
    return speed * Normalized(glm::vec3(h.x, std::tan(theta), h.z));
}
