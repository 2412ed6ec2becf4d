#pragma once

#include <vector>

#include "level_content/item_motion.h"
#include "level_content/item_type.h"
#include "platform/animation/tween_service.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "shared/shared_variable.h"

namespace platform {
class Animator;
class Collider;
class ObjectTemplate;
class Renderer;
class Rigidbody;
}  // namespace platform

class BodyPose;
class Item;

/// Takes back an item that leaves play, for the next layout to reuse (the track placer does,
/// through its pool). An item knows where it goes back to, not who keeps it.
class ItemRecycler {
public:
    virtual void Recycle(Item& item) = 0;

protected:
    ~ItemRecycler() = default;
};

/// On the root of every item template (a character or a prop; the root is tagged "Character"
/// or "Prop"). Names the parts that the door, the walls and the club room work with.
class Item : public platform::Component {
public:
    static constexpr const char* kDiscoLevelProperty = "_DiscoLevel";
    static constexpr const char* kDesaturateProperty = "_Desaturate";
    /// Seconds the club look takes to reach full strength.
    static constexpr float kDiscoTweenSeconds = 0.5f;

    // Set on the template.
    ItemType itemType{};
    /// The visible body, hidden and shown by the operations below.
    platform::Ref<platform::SceneObject> mainObject;
    /// What the door and the walls detect; on a direct child of the root, which also carries a
    /// rigid body.
    platform::Ref<platform::Collider> collider;
    /// Optional; takes the triggers "Idle", "Dance" and "Walk".
    platform::Ref<platform::Animator> animator;
    /// Optional, for a quick reuse: the rigid body beside the collider and a person's pose.
    platform::Ref<platform::Rigidbody> body;
    platform::Ref<BodyPose> pose;
    /// Change of the club's score when the item enters the door; 1 or more means cool.
    ConstInt* coolness = nullptr;
    /// Shrunk away by the club room when the item arrives.
    platform::Ref<platform::Transform> indicator;
    /// The renderers that take the disco or the desaturated look.
    std::vector<platform::Ref<platform::Renderer>> meshRenderers;
    /// The kind's step to another lane as the door comes near (none when its step is 0).
    LaneChange laneChange;

    // Set when the item is laid out.
    /// Who laid the item out and takes it back when it leaves play: `recycler` is called while
    /// `recyclerOwner`, the component behind it, exists.
    platform::Ref<platform::Component> recyclerOwner;
    ItemRecycler* recycler = nullptr;
    /// The template the item was built from (its kind among the placer's idle items).
    const platform::ObjectTemplate* madeFrom = nullptr;
    /// Its swing side to side on the track, from its record (none when its amplitude is 0);
    /// captured back into a record by LevelSavedData::SetItemList.
    Slide slide;

    /// The coolness value, 0 when none is set.
    int CoolnessValue() const { return coolness ? coolness->Value() : 0; }
    platform::RequiredReferences Required() const override;

    /// Disables the collider and makes the rigid body on its object kinematic, so the item
    /// triggers nothing further and physics leaves it alone.
    void DeactivateCollider();
    /// Deactivates the main object.
    void ActivateIcon();
    void ActivateMainObject();
    /// Deactivates the main object (the same as ActivateIcon).
    void HideFurniture();
    /// Tweens the item into its club look over half a second: "_DiscoLevel" for a cool item,
    /// "_Desaturate" otherwise, from the value reached so far to 1, as each renderer's own
    /// value (Renderer::SetInstanceFloat: the material stays shared, nothing is allocated).
    void SetDiscoMaterial();

    /// Takes the item out of play (a wall hit it, the room or the track is cleared): back to its
    /// placer's idle items to be laid out again, or destroyed at the end of the frame when no
    /// placer laid it out.
    void Retire();
    /// Puts an idle item back to the state of a fresh instance of its template: collider on and
    /// its body moving, body shown, indicator at full size, no club look, the animator started
    /// afresh. Called on the active item before it is laid out again.
    void ResetForReuse();
    /// Stops what the item was doing (every tween it started: its club looks) as it goes idle.
    void StopForIdle();

    /// The strength of the look reached so far (0 to 1).
    float DiscoMaterialValue() const { return _discoMaterialValue; }

private:
    float GetDiscoMaterialValue() const { return _discoMaterialValue; }
    void SetDiscoLevel(float value);
    void SetDesaturateLevel(float value);
    void SetLookLevel(int propertyId, float value);

    float _discoMaterialValue = 0.0f;
    // Whether a club look was written to the renderers since the item was laid out.
    bool _lookApplied = false;
};
