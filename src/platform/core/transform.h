#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"

namespace platform {

class SceneObject;
class Transform;

/// Euler angles in degrees, applied as roll about z, then pitch about x, then yaw about y
/// (the usual order for a y-up world: yaw is the outermost rotation).
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// The inverse of QuatFromEuler, each angle in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
/// The rotation whose forward (+z) axis points along `direction` (not zero), up as near
/// `worldUp` as it can be.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0});

/// Hears when a transform whose object has move watchers changes its world pose. The physics
/// world is the one listener (it registers itself with the scene), so the scene graph moves
/// colliders without knowing what a collider is.
class MoveListener {
public:
    virtual void TransformMoved(const Transform& transform) = 0;

protected:
    ~MoveListener() = default;
};

/// Placement of a scene object: local position, rotation and scale relative to its parent, and
/// the ordered list of its children. The world is y up, x right and z forward (the track's
/// direction). Every transform belongs to exactly one scene object; the scene owns both.
///
/// The world matrix and rotation are cached: a change of local values (or of the parent) marks
/// the transform and its whole subtree dirty, and a read recomputes only what is dirty, parents
/// first, with the same arithmetic as a walk up the parents would use (so cached values have the
/// same bits). Marking stops at a transform that is already dirty: below a dirty transform
/// everything is dirty too. Reading a world value of a clean transform is a load.
class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& GetObject() const { return *owner_; }
    const std::string& Name() const;

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& local) { Assign(localPosition_, local); }

    /// Rotations are stored normalised; an all-zero quaternion (a record without a rotation)
    /// normalises to no turn at all.
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& local) { Assign(localRotation_, glm::normalize(local)); }

    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = QuatFromEuler(degrees);
        MarkDirty();
    }

    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) { Assign(localScale_, scale); }
    /// World scale with the rotation taken out; exact only without skew ("lossy").
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    /// Cached; recomputed only after a change of this transform or an ancestor.
    const glm::mat4& LocalToWorldMatrix() const {
        if (dirty_) Refresh();
        return world_;
    }
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Moves by `offset` in world space.
    void Translate(const glm::vec3& offset) { SetPosition(Position() + offset); }
    /// Rotates by Euler angles in degrees about the local axes.
    void Rotate(const glm::vec3& degrees) {
        SetLocalRotation(localRotation_ * QuatFromEuler(degrees));
    }
    /// Turns the forward axis towards `target`, keeping `worldUp` as up where possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* Parent() const { return parent_; }
    /// Re-parents; with `keepWorldPose` the world position, rotation and scale stay as they are,
    /// otherwise the local values stay and the world pose follows the new parent.
    /// A null parent makes the object a root. Setting a descendant as parent is refused.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    /// Makes the object a root of the scene, keeping its world pose.
    void Detach() { SetParent(nullptr, true); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    int ChildCount() const { return static_cast<int>(Children().size()); }
    /// The child at `index` in child order; asserts the index is in range.
    Transform& GetChild(int index) const;
    /// Child transforms in order (a list from the block pool).
    using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;
    const ChildList& Children() const {
        if (holes_ > 0) CompactChildren();
        return children_;
    }
    int SiblingIndex() const;
    /// How many times a child has joined this transform so far: a change means new children,
    /// also when as many left (a track laid out again from reused items).
    std::uint32_t ChildrenJoined() const { return childrenJoined_; }
    /// Makes room for `count` children, so that taking them later (in play) does not allocate.
    void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count)); }
    void SetSiblingIndex(int index);
    /// Moves this transform behind its last sibling, in constant time (counts as a child
    /// joining the parent). Laying a list of children out again in a new order is linear.
    void SetAsLastSibling();

    /// Colliders on this transform's object that want to hear of its moves (physics).
    void AddMoveWatcher() { ++moveWatchers_; }
    void RemoveMoveWatcher() { --moveWatchers_; }

private:
    friend class Scene;

    void MarkDirty() {
        if (!dirty_) MarkSubtreeDirty();
    }
    // Writes a local value; one with the same bits changes nothing and marks nothing (laying a
    // track out again where its items already stand moves no subtree).
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        MarkDirty();
    }
    void MarkSubtreeDirty();
    void Refresh() const;
    // Takes this transform out of its parent's child list by its stored index. The slot is
    // cleared and the list compacted on its next read, so removing many children in a row
    // (clearing a long track) is linear.
    void LeaveParent();
    // Appends this transform to parent_'s children.
    void JoinParentsEnd();
    void CompactChildren() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    // Slot in the parent's children_ (valid once the parent's list is compacted).
    std::uint32_t siblingSlot_ = 0;
    mutable std::uint32_t holes_ = 0;
    std::uint32_t moveWatchers_ = 0;
    std::uint32_t childrenJoined_ = 0;
    mutable bool dirty_ = true;
    mutable ChildList children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace platform
