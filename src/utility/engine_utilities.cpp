/*
 * Computes its results from the arguments and keeps no state between calls. The component setters
 * read a property, pass it through Replace and write it back, while the vector and colour variants
 * use the same helper on copies. Tag search and layer assignment below an object run through two
 * recursive walkers, one that visits inactive children and one that stops at them. Degree versions
 * convert and call the radian ones. Random helpers draw from the caller's source, so the number
 * and order of draws affect what later users of that source get.
 */
#include "utility/engine_utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

// `v` with the components that `values` gives, in order, replaced; absent ones kept.
template <class Vector>
Vector Replace(Vector v, std::initializer_list<EngineUtilities::OptionalFloat> values) {
    glm::length_t i = 0;
    for (const EngineUtilities::OptionalFloat& value : values) {
        if (value) v[i] = *value;
        // Advances for absent values too, which keeps the rest aligned: (1, 2, 3) with {none, 5,
        // none} gives (1, 5, 3). The list must not be longer than the vector.
        ++i;
    }
    return v;
}

// Appends a child before descending into it, which gives the pre-order result. `out` is shared by
// the whole recursion and is never cleared here.
void AppendTagged(const platform::Transform& parent, const std::string& tag,
                  std::vector<platform::SceneObject*>& out) {
    for (platform::Transform* child : parent.Children()) {
        if (child->GetObject().CompareTag(tag)) out.push_back(&child->GetObject());
        if (child->ChildCount() > 0) AppendTagged(*child, tag, out);
    }
}

void AssignLayerToActive(platform::Transform& parent, int layer) {
    for (platform::Transform* child : parent.Children()) {
        // An inactive child hides its whole subtree: nothing below it is active.
        if (!child->GetObject().ActiveInHierarchy()) continue;
        child->GetObject().SetLayer(layer);
        AssignLayerToActive(*child, layer);
    }
}

}  // namespace

platform::Transform& EngineUtilities::SetPosition(platform::Transform& transform, OptionalFloat x,
                                                  OptionalFloat y, OptionalFloat z) {
    transform.SetPosition(Replace(transform.Position(), {x, y, z}));
    return transform;
}

platform::Transform& EngineUtilities::SetLocalPosition(platform::Transform& transform,
                                                       OptionalFloat x, OptionalFloat y,
                                                       OptionalFloat z) {
    transform.SetLocalPosition(Replace(transform.LocalPosition(), {x, y, z}));
    return transform;
}

platform::Transform& EngineUtilities::SetLocalScale(platform::Transform& transform, OptionalFloat x,
                                                    OptionalFloat y, OptionalFloat z) {
    transform.SetLocalScale(Replace(transform.LocalScale(), {x, y, z}));
    return transform;
}

platform::Transform& EngineUtilities::SetLossyScale(platform::Transform& transform, OptionalFloat x,
                                                    OptionalFloat y, OptionalFloat z) {
    // Read before the local scale is reset, because absent components must keep the world scale
    // the object has now.
    const glm::vec3 target = Replace(transform.LossyScale(), {x, y, z});
    // With a local scale of 1, LossyScale yields what the parents contribute, and dividing by it
    // gives the local scale needed. Under a parent scaled by 2, a target of 6 becomes a local 3.
    // The parents' scale must not be zero on any axis.
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalScale(target / transform.LossyScale());
    return transform;
}

platform::Transform& EngineUtilities::SetEulerAngles(platform::Transform& transform,
                                                     OptionalFloat x, OptionalFloat y,
                                                     OptionalFloat z) {
    transform.SetEulerAngles(Replace(transform.EulerAngles(), {x, y, z}));
    return transform;
}

platform::Transform& EngineUtilities::SetLocalEulerAngles(platform::Transform& transform,
                                                          OptionalFloat x, OptionalFloat y,
                                                          OptionalFloat z) {
    transform.SetLocalEulerAngles(Replace(transform.LocalEulerAngles(), {x, y, z}));
    return transform;
}

// Goes through world space, so the two objects match even under different parents. Scale is not
// copied.
void EngineUtilities::CopyPositionAndRotatationFrom(platform::Transform& transform,
                                                    const platform::Transform& source) {
    transform.SetPosition(source.Position());
    transform.SetRotation(source.Rotation());
}

// Copies the values relative to each parent, so the objects coincide in the world only if their
// parents' transforms agree.
void EngineUtilities::CopyLocalPositionAndRotatationFrom(platform::Transform& transform,
                                                         const platform::Transform& source) {
    transform.SetLocalPosition(source.LocalPosition());
    transform.SetLocalRotation(source.LocalRotation());
}

platform::Transform& EngineUtilities::DestroyAllChildren(platform::Transform& transform) {
    platform::Scene& scene = transform.GetObject().GetScene();
    // Destruction waits for the end of the frame, so the child list can be walked directly,
    // without the copy that DisableAllChildren makes.
    for (platform::Transform* child : transform.Children()) scene.Destroy(child->GetObject());
    return transform;
}

platform::Transform& EngineUtilities::DisableAllChildren(platform::Transform& transform) {
    // Deactivation callbacks may re-parent; walk a copy of the child list.
    const std::vector<platform::Transform*> children(transform.Children().begin(),
                                                     transform.Children().end());
    for (platform::Transform* child : children) child->GetObject().SetActive(false);
    return transform;
}

platform::SceneObject* EngineUtilities::FindParentWithTag(const platform::SceneObject& childObject,
                                                          const std::string& tag) {
    // Starts at the parent, so the object's own tag is not considered; a root object gives nullptr
    // at once.
    for (platform::Transform* at = childObject.GetTransform().Parent(); at; at = at->Parent())
        if (at->GetObject().CompareTag(tag)) return &at->GetObject();
    return nullptr;
}

std::vector<platform::SceneObject*> EngineUtilities::FindObjectsWithTag(
    const platform::Transform& parent, const std::string& tag) {
    std::vector<platform::SceneObject*> result;
    AppendTagged(parent, tag, result);
    return result;
}

void EngineUtilities::ScaleAround(platform::Transform& target, const glm::vec3& pivot,
                                  const glm::vec3& newScale) {
    const glm::vec3 position = target.LocalPosition();
    const glm::vec3 scale = target.LocalScale();
    // Taken before SetLocalScale overwrites the old value. The present x scale must not be zero.
    const float ratio = newScale.x / scale.x;
    target.SetLocalScale(newScale);
    // Stretches the offset from the pivot by the same ratio as the object. With pivot 1, position
    // 3 and scale going from 1 to 2, the new position is 1 + 2 * 2 = 5. The pivot is in the
    // parent's space, like the local position.
    target.SetLocalPosition(pivot + (position - pivot) * ratio);
}

void EngineUtilities::AssignLayerToHierarchy(platform::SceneObject& gameObject, int layer) {
    // The object itself gets the layer even when inactive; in that case none of its descendants is
    // active, so nothing else changes.
    gameObject.SetLayer(layer);
    AssignLayerToActive(gameObject.GetTransform(), layer);
}

void EngineUtilities::StripCloneFromName(platform::SceneObject& gameObject) {
    gameObject.SetName(GetNameWithoutClone(gameObject));
}

// Cuts at the first marker, so "Rock(Clone)(Clone)" becomes "Rock". A space before the marker
// stays in the name.
std::string EngineUtilities::GetNameWithoutClone(const platform::SceneObject& gameObject) {
    const std::string& name = gameObject.Name();
    const std::size_t at = name.find("(Clone)");
    return at == std::string::npos ? name : name.substr(0, at);
}

glm::vec2 EngineUtilities::Change2(glm::vec2 vector, OptionalFloat x, OptionalFloat y) {
    return Replace(vector, {x, y});
}

glm::vec3 EngineUtilities::Change3(glm::vec3 vector, OptionalFloat x, OptionalFloat y,
                                   OptionalFloat z) {
    return Replace(vector, {x, y, z});
}

glm::vec4 EngineUtilities::Change4(glm::vec4 vector, OptionalFloat x, OptionalFloat y,
                                   OptionalFloat z, OptionalFloat w) {
    return Replace(vector, {x, y, z, w});
}

glm::vec4 EngineUtilities::Change(glm::vec4 color, OptionalFloat r, OptionalFloat g,
                                  OptionalFloat b, OptionalFloat a) {
    // Red, green, blue and alpha map to x, y, z and w in that order.
    return Change4(color, r, g, b, a);
}

glm::vec4 EngineUtilities::ChangeAlpha(glm::vec4 color, float a) {
    color.a = a;
    return color;
}

// Turns (1, 0) by pi / 2 into (0, 1), up to rounding; the length is kept.
glm::vec2 EngineUtilities::RotateRad(glm::vec2 v, float angleRad) {
    const float c = std::cos(angleRad);
    const float s = std::sin(angleRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 EngineUtilities::RotateDeg(glm::vec2 v, float angleDeg) {
    return RotateRad(v, angleDeg * kDeg2Rad);
}

glm::vec2 EngineUtilities::CreateVector2AngleRad(float angleRad) {
    return {std::cos(angleRad), std::sin(angleRad)};
}

glm::vec2 EngineUtilities::CreateVector2AngleDeg(float angleDeg) {
    return CreateVector2AngleRad(angleDeg * kDeg2Rad);
}

// Uses the signs of both components to find the quadrant, so (-1, -1) gives -135 degrees rather
// than 45. The vector need not be normalized.
float EngineUtilities::GetAngleRad(const glm::vec3& vector) {
    return std::atan2(vector.y, vector.x);
}

float EngineUtilities::GetAngleDeg(const glm::vec3& vector) {
    return GetAngleRad(vector) * kRad2Deg;
}

bool EngineUtilities::V3Equal(const glm::vec3& a, const glm::vec3& b, float tolerancy) {
    const glm::vec3 d = a - b;
    // Skips the square root, so the default tolerance of 0.00001 accepts distances below about
    // 0.0032. A tolerance of 0 rejects even identical vectors.
    return glm::dot(d, d) < tolerancy;
}

glm::vec2 EngineUtilities::XZ(const glm::vec3& vector) {
    return {vector.x, vector.z};
}

// Treats each axis separately through the ratio of its component to w, which is the tangent of
// half the angle. Only ratios are used, so `q` need not be normalized. `bounds` must not be
// negative, as std::clamp needs its low limit at or below the high one.
glm::quat EngineUtilities::ClampRotation(const glm::quat& q, const glm::vec3& bounds) {
    glm::vec3 half{q.x, q.y, q.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The factor is twice kRad2Deg, turning a half angle in radians into a full angle in
        // degrees. For 90 degrees about x the ratio is 1, its arctangent 0.785, and the result 90.
        float angle = 114.59156f * std::atan(half[axis] / q.w);
        angle = std::clamp(angle, -bounds[axis], bounds[axis]);
        // Goes back to the tangent of the half angle, with kDeg2Rad / 2 as the factor: a limit of
        // 30 degrees gives tan(15 degrees), about 0.268.
        half[axis] = std::tan(angle * 0.008726646f);
    }
    // The ratios assume w = 1, which makes the quaternion longer than unit length unless all are
    // zero, so it must be normalized. The constructor takes w first.
    return glm::normalize(glm::quat(1.0f, half.x, half.y, half.z));
}

glm::vec2 EngineUtilities::RandomPosition(platform::Random& random, const platform::Rect& rect,
                                          float extendDistance) {
    // x is drawn before y; swapping the two would change the positions that a given seed produces.
    const float x = random.Range(rect.XMin() - extendDistance, rect.XMax() + extendDistance);
    const float y = random.Range(rect.YMin() - extendDistance, rect.YMax() + extendDistance);
    return {x, y};
}

platform::Rect EngineUtilities::RandomSubRect(platform::Random& random, const platform::Rect& rect,
                                              float width, float height) {
    const float w = std::min(rect.width, width);
    const float h = std::min(rect.height, height);
    // Keeps the centre half a size away from each edge. In a rect spanning 0 to 10 with w = 4, the
    // centre falls in 2 to 8 and the left edge in 0 to 6. When w equals the rect's width, both
    // limits meet at the middle.
    const float centerX = random.Range(rect.XMin() + w / 2.0f, rect.XMax() - w / 2.0f);
    const float centerY = random.Range(rect.YMin() + h / 2.0f, rect.YMax() - h / 2.0f);
    return {centerX - w / 2.0f, centerY - h / 2.0f, w, h};
}

// A negative `extendDistance` shrinks the area, but by no more than half the width or height: past
// that the limits cross, which std::clamp does not allow.
glm::vec2 EngineUtilities::Clamp2(const platform::Rect& rect, glm::vec2 position,
                                  float extendDistance) {
    return {std::clamp(position.x, rect.XMin() - extendDistance, rect.XMax() + extendDistance),
            std::clamp(position.y, rect.YMin() - extendDistance, rect.YMax() + extendDistance)};
}

glm::vec3 EngineUtilities::Clamp3(const platform::Rect& rect, glm::vec3 position,
                                  float extendDistance) {
    const glm::vec2 clamped = Clamp2(rect, {position.x, position.y}, extendDistance);
    return {clamped.x, clamped.y, position.z};
}

platform::Rect EngineUtilities::Extend(const platform::Rect& rect, float extendDistance) {
    // The origin moves back by one distance and the size grows by two, so the centre stays put: x
    // = 0, width 10, extended by 1, gives x = -1, width 12.
    return {rect.x - extendDistance, rect.y - extendDistance, rect.width + 2.0f * extendDistance,
            rect.height + 2.0f * extendDistance};
}

bool EngineUtilities::Contains(const platform::Rect& rect, glm::vec2 position,
                               float extendDistance) {
    // Points on the border count as outside. For a span of 0 to 10 and a distance of 1, x = 1
    // fails and x = 1.5 passes.
    return rect.XMin() + extendDistance < position.x && position.x < rect.XMax() - extendDistance &&
           rect.YMin() + extendDistance < position.y && position.y < rect.YMax() - extendDistance;
}

// Neighbouring entries share an edge, so joining them in order and closing the loop traces the
// outline.
std::array<glm::vec2, 4> EngineUtilities::GetCornerPoints(const platform::Rect& rect) {
    return {glm::vec2{rect.XMin(), rect.YMin()}, glm::vec2{rect.XMax(), rect.YMin()},
            glm::vec2{rect.XMax(), rect.YMax()}, glm::vec2{rect.XMin(), rect.YMax()}};
}

bool EngineUtilities::PreferencesGetBool(const platform::Preferences& preferences,
                                         const std::string& key, bool defaultValue) {
    // The default uses the same 1 or 0 encoding that PreferencesSetBool writes. A stored 2 reads
    // as false.
    return preferences.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void EngineUtilities::PreferencesSetBool(platform::Preferences& preferences, const std::string& key,
                                         bool value) {
    preferences.SetInt(key, value ? 1 : 0);
}

bool EngineUtilities::ContainsLayer(int mask, int layer) {
    const auto bits = static_cast<std::uint32_t>(mask);
    // Adding a bit that is already set leaves the mask unchanged: for mask 5, layer 2 gives 5
    // (true) and layer 1 gives 7 (false). The & 31 keeps the shift below the 32-bit width, beyond
    // which it would be undefined.
    return (bits | (1u << (static_cast<unsigned>(layer) & 31u))) == bits;
}

int EngineUtilities::LayerMaskToInt(int mask) {
    // Unsigned, so that a mask with only bit 31 set is a positive number for log2 instead of a
    // negative one.
    const auto bits = static_cast<std::uint32_t>(mask);
    // log2 of 0 is minus infinity, which has no integer value: an empty mask names no layer.
    if (bits == 0) return -1;
    return static_cast<int>(std::log2(static_cast<float>(bits)));
}

platform::Bounds EngineUtilities::CombineColliderBounds(
    const std::vector<const platform::Collider*>& colliders) {
    platform::Bounds combined;
    // Marks that no box has been taken yet. Encapsulating into the default box instead would pull
    // the origin into the result. Null entries leave it set, so a list of only nulls returns the
    // default box.
    bool first = true;
    for (const platform::Collider* collider : colliders) {
        if (!collider) continue;
        if (first)
            combined = collider->WorldBounds();
        else
            combined.Encapsulate(collider->WorldBounds());
        first = false;
    }
    return combined;
}

float EngineUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity,
                                            float angle) {
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

glm::vec2 EngineUtilities::CalculateViewportWorldSizeAtDistance(const platform::Camera& camera,
                                                                float distance, float aspectRatio) {
    if (aspectRatio == 0.0f) aspectRatio = camera.Aspect();
    // Half the field of view spans half the height. At 90 degrees and distance 5 the height is 2 *
    // 5 * tan(45 degrees) = 10, and an aspect ratio of 2 makes the width 20.
    const float height = 2.0f * distance * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    return {height * aspectRatio, height};
}

glm::vec2 EngineUtilities::WorldToCanvasPosition(const platform::Canvas& canvas,
                                                 const platform::RectTransform& canvasRect,
                                                 const platform::Camera& camera,
                                                 const glm::vec3& position) {
    const glm::vec3 screen = camera.WorldToScreenPoint(position);
    const bool overlay = canvas.renderMode == platform::CanvasRenderMode::ScreenSpaceOverlay;
    // Starts at zero, which is the result if the conversion below leaves it unwritten.
    glm::vec2 local{0.0f};
    canvasRect.ScreenPointToLocalPoint({screen.x, screen.y}, overlay ? nullptr : &camera, local);
    return local;
}

glm::vec2 EngineUtilities::RandomOnUnitCircle(platform::Random& random) {
    // The upper limit is 2 pi, one full turn.
    return CreateVector2AngleRad(random.Range(0.0f, 6.2831855f));
}

int EngineUtilities::RandomSign(platform::Random& random) {
    return random.Value() < 0.5f ? -1 : 1;
}

// Uses the same threshold as RandomSign: a draw that gives -1 there gives true here.
bool EngineUtilities::RandomBool(platform::Random& random) {
    return random.Value() < 0.5f;
}

// Values outside the source range extrapolate: 15 from [0, 10] to [0, 100] gives 150. Either range
// may run backwards, but from1 and to1 must differ, as their difference is the divisor.
float EngineUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool EngineUtilities::RoughlyEqual(float a, float b, float threshold) {
    // The comparison is strict, so a threshold of 0 rejects even equal values; a NaN on either
    // side also gives false.
    return std::abs(a - b) < threshold;
}
