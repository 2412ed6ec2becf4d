/*
 * Flattens a prop's hierarchy onto a skeleton once, at start. The prop's transforms are listed
 * first, then each one without a mesh renderer is matched by name to a joint, renamed and moved
 * there.
 */
#include "utility/attach_rig.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "utility/transform_find_deep.h"

namespace Varnock {

namespace {

// Depth-first, parent before children, inactive objects included.
void ListHierarchy(platform::Transform& at, std::vector<platform::Ref<platform::Transform>>& out) {
    out.emplace_back(at);
    for (platform::Transform* child : at.Children()) ListHierarchy(*child, out);
}

}  // namespace

void AttachRig::OnStart() {
    platform::Transform* prop = _prop.Get();
    platform::Transform* skeleton = _parentJoint.Get();
    if (!prop || !skeleton) return;

    // Taken once, before anything moves.
    std::vector<platform::Ref<platform::Transform>> bones;
    // Re-parenting changes the child lists that the recursion walks, hence the separate list.
    ListHierarchy(*prop, bones);
    for (const auto& ref : bones) {
        platform::Transform* bone = ref.Get();
        // Mesh objects are not matched themselves; they travel with the parent they hang from.
        if (!bone || bone->GetObject().GetComponent<platform::MeshRenderer>()) continue;
        const std::string boneName = bone->Name();
        platform::Transform* joint = TransformExtension::FindDeep(*skeleton, boneName);
        if (!joint) {
            platform::log::Warning("[" + GetObject().Name() + "] Missing prop joint (" + boneName +
                                   ") in main");
            continue;
        }
        // The prefix also keeps a bone already moved under the skeleton from matching a later
        // search for the bare name: "Hand" of prop "Glove" becomes "Glove_Hand".
        bone->GetObject().SetName(prop->Name() + "_" + boneName);
        // A bone whose joint lies in its own subtree cannot move under it.
        if (joint->IsChildOf(*bone)) continue;
        bone->SetParent(joint, true);
        // Position and rotation are reset to the joint's; the local scale stays as SetParent left
        // it.
        bone->SetLocalPosition(glm::vec3(0.0f));
        bone->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace Varnock
