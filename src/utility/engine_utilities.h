#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/ui/rect.h"

namespace platform {
class Camera;
class Canvas;
class Collider;
class Preferences;
class RectTransform;
}  // namespace platform

/// A component class that GetCopyOf can copy lists the members it declares itself, as member
/// pointers, e.g. `static constexpr auto kCopyFields = std::tuple{&Foo::speed, &Foo::target};`.
/// Inherited members are left out, as the copy takes only what the class itself declares.
template <class T>
concept CopyableComponent = std::derived_from<T, platform::Component> && requires {
    T::kCopyFields;
};

/// A capsule-shaped character controller: radius, height and centre in its object's space.
template <class T>
concept CapsuleController = requires(const T& controller) {
    { controller.radius } -> std::convertible_to<float>;
    { controller.height } -> std::convertible_to<float>;
    { controller.center } -> std::convertible_to<glm::vec3>;
    { controller.GetTransform() } -> std::convertible_to<const platform::Transform&>;
};

/// Stateless helpers for gameplay code: transforms and hierarchy, names, layers and tags,
/// components, vectors, angles, colours and rotations; rectangles, randomness, physics
/// shapes, cameras, preferences and layer masks. Angles end in Rad (radians) or Deg
/// (degrees). Colours are (r, g, b, a) vectors. Random draws come from the world's seeded
/// source, passed in.
class EngineUtilities {
public:
    using OptionalFloat = std::optional<float>;

    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;

    // Transform setters: replace the given components of one property and return the
    // transform, so that calls chain. Absent components keep their value.
    static platform::Transform& SetPosition(platform::Transform& transform, OptionalFloat x = {},
                                            OptionalFloat y = {}, OptionalFloat z = {});
    static platform::Transform& SetLocalPosition(platform::Transform& transform,
                                                 OptionalFloat x = {}, OptionalFloat y = {},
                                                 OptionalFloat z = {});
    static platform::Transform& SetLocalScale(platform::Transform& transform, OptionalFloat x = {},
                                              OptionalFloat y = {}, OptionalFloat z = {});
    /// World scale: the local scale that gives it under the present parents.
    static platform::Transform& SetLossyScale(platform::Transform& transform, OptionalFloat x = {},
                                              OptionalFloat y = {}, OptionalFloat z = {});
    /// World rotation as Euler angles in degrees.
    static platform::Transform& SetEulerAngles(platform::Transform& transform, OptionalFloat x = {},
                                               OptionalFloat y = {}, OptionalFloat z = {});
    static platform::Transform& SetLocalEulerAngles(platform::Transform& transform,
                                                    OptionalFloat x = {}, OptionalFloat y = {},
                                                    OptionalFloat z = {});

    /// World position, then world rotation, taken from `source`.
    // Both spelt as the design spells them; kept on purpose.
    static void CopyPositionAndRotatationFrom(platform::Transform& transform,
                                              const platform::Transform& source);
    static void CopyLocalPositionAndRotatationFrom(platform::Transform& transform,
                                                   const platform::Transform& source);
    /// Requests destruction (at the end of the frame) of every direct child's object.
    static platform::Transform& DestroyAllChildren(platform::Transform& transform);
    /// Deactivates every direct child's object.
    static platform::Transform& DisableAllChildren(platform::Transform& transform);
    /// The nearest ancestor (not the object itself) tagged exactly `tag`, or nullptr.
    static platform::SceneObject* FindParentWithTag(const platform::SceneObject& childObject,
                                                    const std::string& tag);
    /// Every descendant tagged `tag`, depth-first pre-order, inactive ones included.
    static std::vector<platform::SceneObject*> FindObjectsWithTag(const platform::Transform& parent,
                                                                  const std::string& tag);
    /// Sets the local scale and moves the local position so that the object scales about
    /// `pivot`; the ratio comes from x alone, so it is exact for uniform scales only.
    static void ScaleAround(platform::Transform& target, const glm::vec3& pivot,
                            const glm::vec3& newScale);
    /// Sets `layer` on the object and on its active descendants.
    static void AssignLayerToHierarchy(platform::SceneObject& gameObject, int layer);
    static void StripCloneFromName(platform::SceneObject& gameObject);
    /// The name cut before the first "(Clone)"; the whole name without one.
    static std::string GetNameWithoutClone(const platform::SceneObject& gameObject);

    /// For each component, in order, the T on the same object; those without one are left out.
    template <class T, class C>
    static std::vector<T*> GetItemsAsT(const std::vector<C*>& objects) {
        std::vector<T*> result;
        for (C* component : objects)
            if (component)
                if (T* item = component->GetObject().template GetComponent<T>())
                    result.push_back(item);
        return result;
    }

    /// Copies the state of `other` onto `comp` and returns `comp` as a T. C++ cannot enumerate
    /// members at run time, so the copy is of the members that T lists in `kCopyFields`:
    /// it happens only when `comp`, `other` and T are all the same concrete class; otherwise
    /// nothing is copied and the result is nullptr.
    template <CopyableComponent T>
    static T* GetCopyOf(platform::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other) || typeid(other) != typeid(T)) return nullptr;
        T& target = static_cast<T&>(comp);
        if (&target == &other) return &target;
        std::apply([&](auto... field) { ((target.*field = other.*field), ...); }, T::kCopyFields);
        return &target;
    }

    /// Adds a new T to `go` with the state of `toAdd` (see GetCopyOf). The copy is made
    /// before the new component's creation moment, as for a component built by a template.
    /// Returns nullptr, with the new component left in place, when `toAdd` is not exactly a T.
    template <CopyableComponent T>
    static T* AddComponent(platform::SceneObject& go, const T& toAdd) {
        platform::Scene::BuildScope scope(go.GetScene());
        T& added = go.AddComponent<T>();
        return GetCopyOf<T>(added, toAdd);
    }

    /// Every T on each root of the scene and its active descendants, roots in scene order.
    template <class T>
    static std::vector<T*> FindInterfaces(const platform::Scene& scene) {
        std::vector<T*> result;
        for (platform::SceneObject* root : scene.RootObjects())
            for (T* found : root->GetComponentsInChildren<T>(false)) result.push_back(found);
        return result;
    }

    static glm::vec2 Change2(glm::vec2 vector, OptionalFloat x = {}, OptionalFloat y = {});
    static glm::vec3 Change3(glm::vec3 vector, OptionalFloat x = {}, OptionalFloat y = {},
                             OptionalFloat z = {});
    static glm::vec4 Change4(glm::vec4 vector, OptionalFloat x = {}, OptionalFloat y = {},
                             OptionalFloat z = {}, OptionalFloat w = {});
    static glm::vec4 Change(glm::vec4 color, OptionalFloat r = {}, OptionalFloat g = {},
                            OptionalFloat b = {}, OptionalFloat a = {});
    static glm::vec4 ChangeAlpha(glm::vec4 color, float a);
    /// Counter-clockwise rotation.
    static glm::vec2 RotateRad(glm::vec2 v, float angleRad);
    static glm::vec2 RotateDeg(glm::vec2 v, float angleDeg);
    /// (cos a, sin a).
    static glm::vec2 CreateVector2AngleRad(float angleRad);
    static glm::vec2 CreateVector2AngleDeg(float angleDeg);
    /// atan2(y, x) in -pi..pi; z is ignored.
    static float GetAngleRad(const glm::vec3& vector);
    static float GetAngleDeg(const glm::vec3& vector);
    /// True when the squared distance is strictly below `tolerancy` (compared squared).
    // `tolerancy` is spelt as the design spells it; kept on purpose.
    static bool V3Equal(const glm::vec3& a, const glm::vec3& b, float tolerancy = 0.00001f);
    /// (x, z).
    static glm::vec2 XZ(const glm::vec3& vector);
    /// Limits the rotation about each axis to +-`bounds` degrees, each axis on its own.
    static glm::quat ClampRotation(const glm::quat& q, const glm::vec3& bounds);

    /// x in [x-min - e, x-max + e], y likewise, each drawn in a closed range.
    static glm::vec2 RandomPosition(platform::Random& random, const platform::Rect& rect,
                                    float extendDistance = 0.0f);
    /// A rectangle of (min(rect width, width), min(rect height, height)) placed at random
    /// wholly inside `rect`.
    static platform::Rect RandomSubRect(platform::Random& random, const platform::Rect& rect,
                                        float width, float height);
    static glm::vec2 Clamp2(const platform::Rect& rect, glm::vec2 position,
                            float extendDistance = 0.0f);
    /// x and y clamped as Clamp2; z unchanged.
    static glm::vec3 Clamp3(const platform::Rect& rect, glm::vec3 position,
                            float extendDistance = 0.0f);
    /// Grown by `extendDistance` on all four sides.
    static platform::Rect Extend(const platform::Rect& rect, float extendDistance);
    /// Strictly inside the rectangle shrunk by `extendDistance` (a positive value shrinks it,
    /// unlike the members above).
    static bool Contains(const platform::Rect& rect, glm::vec2 position, float extendDistance);
    /// (x-min, y-min), (x-max, y-min), (x-max, y-max), (x-min, y-max).
    static std::array<glm::vec2, 4> GetCornerPoints(const platform::Rect& rect);

    /// True only when the stored integer is exactly 1; the default is stored as 1 or 0.
    static bool PreferencesGetBool(const platform::Preferences& preferences, const std::string& key,
                                   bool defaultValue = false);
    static void PreferencesSetBool(platform::Preferences& preferences, const std::string& key,
                                   bool value);
    /// True when layer `layer` (taken modulo 32) is in the mask.
    static bool ContainsLayer(int mask, int layer);
    /// The layer of a single-layer mask (bit 31 gives 31); -1 for an empty mask.
    static int LayerMaskToInt(int mask);

    /// The smallest box holding the world bounds of every collider; an empty list gives an
    /// empty box at the origin.
    static platform::Bounds CombineColliderBounds(
        const std::vector<const platform::Collider*>& colliders);
    /// The two sphere centres (lower first) and the radius of the controller's capsule placed
    /// at `origin`, scaled by the controller's world scale.
    template <CapsuleController Controller>
    static void GetCapsuleCastData(const Controller& characterController, const glm::vec3& origin,
                                   glm::vec3& point1, glm::vec3& point2, float& radius) {
        const glm::vec3 scale = characterController.GetTransform().LossyScale();
        radius = static_cast<float>(characterController.radius) * scale.x;
        const float height =
            scale.y * static_cast<float>(characterController.height) - 2.0f * radius;
        const glm::vec3 center = characterController.center;
        point1 = origin + scale * center + glm::vec3(0.0f, -1.0f, 0.0f) * height / 2.0f;
        point2 = point1 + glm::vec3(0.0f, 1.0f, 0.0f) * height;
    }

    /// Launch speed that carries a projectile fired at elevation `angle` (radians) over the
    /// horizontal `distance` to a target `yOffset` higher; `gravity` is a positive magnitude.
    /// Not a number when the target cannot be reached at that angle.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    /// (width, height) of the camera's view at `distance`; an `aspectRatio` of exactly 0 uses
    /// the camera's own.
    static glm::vec2 CalculateViewportWorldSizeAtDistance(const platform::Camera& camera,
                                                          float distance, float aspectRatio = 0.0f);

    /// The world point's position in the local space of `canvasRect` (origin at its pivot,
    /// canvas units), seen through `camera`; an overlay canvas converts without the camera.
    static glm::vec2 WorldToCanvasPosition(const platform::Canvas& canvas,
                                           const platform::RectTransform& canvasRect,
                                           const platform::Camera& camera,
                                           const glm::vec3& position);

    /// (cos a, sin a) for an angle drawn in [0, 2 pi].
    static glm::vec2 RandomOnUnitCircle(platform::Random& random);
    /// -1 when a unit value is below 0.5, else +1.
    static int RandomSign(platform::Random& random);
    static bool RandomBool(platform::Random& random);
    /// Maps `value` from [from1, to1] onto [from2, to2]; no clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static bool RoughlyEqual(float a, float b, float threshold = 0.001f);

    /// True when the array exists and has at least one element.
    template <class T>
    static bool HasElements(const std::vector<T>* array) {
        return array && !array->empty();
    }
    /// nullptr without elements; the only element without a draw; else one drawn at random.
    template <class T>
    static const T* RandomElement(platform::Random& random, const std::vector<T>* items) {
        if (!HasElements(items)) return nullptr;
        if (items->size() == 1) return &items->front();
        return &(
            *items)[static_cast<std::size_t>(random.Range(0, static_cast<int>(items->size())))];
    }
};
