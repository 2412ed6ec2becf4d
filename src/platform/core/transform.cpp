#include "platform/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world.h"

namespace platform {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(m[1][0] * sinPitch, m[0][0]);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

const std::string& Transform::Name() const {
    return owner_->Name();
}

glm::mat4 Transform::LocalMatrix() const {
    // Most parts are only placed (no turn, no scale): then the product below is the identity
    // with the position in its last column, to the bit (a zero position comes out as +0, as the
    // sum of the product's zero terms does), for the cost of a copy. The three products cost a
    // child of a moving object as much as the rest of its world pose.
    if (localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f) &&
        std::isfinite(localPosition_.x) && std::isfinite(localPosition_.y) &&
        std::isfinite(localPosition_.z)) {
        glm::mat4 placed(1.0f);
        placed[3] = glm::vec4(localPosition_ + glm::vec3(0.0f), 1.0f);
        return placed;
    }
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

void Transform::Refresh() const {
    // Parents first; the products are those a walk up the parents would compute.
    if (parent_) {
        if (parent_->dirty_) parent_->Refresh();
        world_ = parent_->world_ * LocalMatrix();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    if (moveWatchers_ > 0)
        if (MoveListener* listener = owner_->GetScene().GetMoveListener())
            listener->TransformMoved(*this);
    for (Transform* child : children_)
        if (child) child->MarkDirty();
}

glm::vec3 Transform::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Assign(localPosition_,
           parent_ ? glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::Rotation() const {
    if (dirty_) Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    Assign(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world)
                                   : glm::normalize(world));
}

glm::vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    const glm::mat3 unrotated =
        glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorldMatrix());
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 offset = target - Position();
    if (glm::dot(offset, offset) < 1e-12f) return;
    SetRotation(LookRotation(offset, worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        assert(false && "a transform cannot become the child of its own descendant");
        return;
    }
    // The world pose is read only when it is kept: re-parenting thousands of idle items by
    // their local pose computes no matrices.
    glm::vec3 worldPosition{0.0f};
    glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 worldScale{1.0f};
    if (keepWorldPose) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }

    LeaveParent();
    parent_ = parent;
    if (parent_) JoinParentsEnd();
    MarkDirty();

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis)
            localScale_[axis] =
                parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
    }
    owner_->GetScene().RootChanged(*owner_, parent_ == nullptr);
    owner_->RefreshActivation();
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < ChildCount() && "child index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

void Transform::LeaveParent() {
    if (!parent_) return;
    parent_->children_[siblingSlot_] = nullptr;
    ++parent_->holes_;
    parent_ = nullptr;
}

void Transform::CompactChildren() const {
    std::uint32_t kept = 0;
    for (Transform* child : children_) {
        if (!child) continue;
        child->siblingSlot_ = kept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    holes_ = 0;
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        const auto& roots = owner_->GetScene().RootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
    }
    if (parent_->holes_ > 0) parent_->CompactChildren();
    return static_cast<int>(siblingSlot_);
}

void Transform::JoinParentsEnd() {
    // Children that left only cleared their slots: close the gaps before the list grows, so a
    // parent whose children come and go keeps the room it has.
    if (parent_->holes_ > 0 && parent_->children_.size() == parent_->children_.capacity())
        parent_->CompactChildren();
    siblingSlot_ = static_cast<std::uint32_t>(parent_->children_.size());
    parent_->children_.push_back(this);
    ++parent_->childrenJoined_;
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    Transform* parent = parent_;
    LeaveParent();
    parent_ = parent;
    JoinParentsEnd();
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    if (parent_->holes_ > 0) parent_->CompactChildren();
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + siblingSlot_);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    for (std::uint32_t slot = 0; slot < siblings.size(); ++slot)
        siblings[slot]->siblingSlot_ = slot;
}

}  // namespace platform
