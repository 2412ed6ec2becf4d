#include "level_content/item_templates.h"

#include "level_content/item.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

constexpr float kIndicatorSize = 0.25f;
constexpr float kIndicatorGap = 0.35f;

}  // namespace

std::vector<ItemLookPart> ItemLookParts(const ItemLook& look) {
    const glm::vec3 size = look.size;
    if (look.shape != "figure") return {{"Shape", {0.0f, size.y * 0.5f, 0.0f}, size, look.primary}};
    // A standing person: legs up to 45% of the height, torso to 80%, head above.
    const float legs = size.y * 0.45f;
    const float torso = size.y * 0.35f;
    const float head = size.y - legs - torso;
    return {
        {"Legs", {0.0f, legs * 0.5f, 0.0f}, {size.x * 0.8f, legs, size.z * 0.8f}, look.secondary},
        {"Torso", {0.0f, legs + torso * 0.5f, 0.0f}, {size.x, torso, size.z}, look.primary},
        {"Head",
         {0.0f, legs + torso + head * 0.5f, 0.0f},
         {size.x * 0.55f, head, size.z * 0.7f},
         look.accent},
    };
}

platform::TemplateRef MakeItemTemplate(const ItemDefinition& definition,
                                       std::shared_ptr<const platform::AnimatorController> animator,
                                       ConstInt& coolness) {
    const ItemDefinition item = definition;
    ConstInt* value = &coolness;
    return platform::MakeTemplate(
        std::string(ItemTypeName(definition.kind)),
        [item, animator, value](platform::SceneObject& root) {
            platform::Scene& scene = root.GetScene();
            root.SetTag(item.tag);
            auto& component = root.AddComponent<Item>();
            component.itemType = item.kind;
            component.coolness = value;

            platform::SceneObject& colliderObject =
                scene.CreateObject("Collider", &root.GetTransform());
            auto& collider = colliderObject.AddComponent<platform::BoxCollider>();
            collider.size = item.look.size;
            collider.center = {0.0f, item.look.size.y * 0.5f, 0.0f};
            auto& body = colliderObject.AddComponent<platform::Rigidbody>();
            body.useGravity = false;
            component.collider = platform::Ref<platform::Collider>(collider);

            platform::SceneObject& mainObject = scene.CreateObject("Body", &root.GetTransform());
            component.mainObject = mainObject;
            if (animator) {
                auto& playing = mainObject.AddComponent<platform::Animator>();
                playing.controller = animator;
                component.animator = playing;
            }
            for (const ItemLookPart& part : ItemLookParts(item.look)) {
                platform::SceneObject& partObject =
                    scene.CreateObject(part.name, &mainObject.GetTransform());
                partObject.GetTransform().SetLocalPosition(part.center);
            }

            platform::SceneObject& indicator =
                scene.CreateObject("Indicator", &root.GetTransform());
            indicator.GetTransform().SetLocalPosition(
                {0.0f, item.look.size.y + kIndicatorGap + kIndicatorSize * 0.5f, 0.0f});
            component.indicator = indicator.GetTransform();
        });
}
