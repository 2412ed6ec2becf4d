#include "level_content/item_templates.h"

#include "level_content/item.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/shader_registry.h"
#include "platform/world.h"

namespace {

constexpr float kIndicatorSize = 0.25f;
constexpr float kIndicatorGap = 0.35f;
constexpr const char* kItemShader = "Standard";

/// Every part and every indicator of every item is one of these two boxes (a part's is scaled
/// to its size), so that all of them are drawn in a few instanced calls.
const std::shared_ptr<const platform::Mesh>& UnitBox() {
    static const std::shared_ptr<const platform::Mesh> box = platform::Mesh::Box(glm::vec3(1.0f));
    return box;
}
const std::shared_ptr<const platform::Mesh>& IndicatorBox() {
    static const std::shared_ptr<const platform::Mesh> box =
        platform::Mesh::Box(glm::vec3(kIndicatorSize));
    return box;
}

/// The one material of a kind's items: the item shader in white with both club looks at 0.
/// Each renderer adds its colour and its own club look (Renderer::color, SetInstanceFloat), so
/// an item is made without a material of its own. Made again when the item is built in another
/// world: shaders belong to the world.
class SharedLook {
public:
    const std::shared_ptr<platform::Material>& For(platform::World& world) {
        const platform::Shader* shader = world.Shaders().Find(kItemShader);
        if (!material_ || material_->GetShader() != shader) {
            material_ = std::make_shared<platform::Material>(shader);
            material_->name = kItemShader;
            material_->SetMainColor(glm::vec4(1.0f));
            material_->SetFloat(Item::kDiscoLevelProperty, 0.0f);
            material_->SetFloat(Item::kDesaturateProperty, 0.0f);
        }
        return material_;
    }

private:
    std::shared_ptr<platform::Material> material_;
};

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
    const std::vector<ItemLookPart> parts = ItemLookParts(definition.look);
    const glm::vec3 indicatorColor =
        definition.coolness >= 1 ? kCoolIndicatorColor : kLameIndicatorColor;
    auto look = std::make_shared<SharedLook>();

    return platform::MakeTemplate(
        std::string(ItemTypeName(definition.kind)),
        [item, animator, value, parts, indicatorColor, look](platform::SceneObject& root) {
            platform::Scene& scene = root.GetScene();
            const std::shared_ptr<platform::Material>& material = look->For(root.GetWorld());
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
            component.meshRenderers.reserve(parts.size());
            for (const ItemLookPart& part : parts) {
                platform::SceneObject& partObject =
                    scene.CreateObject(part.name, &mainObject.GetTransform());
                partObject.GetTransform().SetLocalPosition(part.center);
                partObject.GetTransform().SetLocalScale(part.size);
                auto& renderer = partObject.AddComponent<platform::MeshRenderer>();
                renderer.mesh = UnitBox();
                renderer.sharedMaterial = material;
                renderer.color = glm::vec4(part.color, 1.0f);
                component.meshRenderers.emplace_back(renderer);
            }

            platform::SceneObject& indicator =
                scene.CreateObject("Indicator", &root.GetTransform());
            indicator.GetTransform().SetLocalPosition(
                {0.0f, item.look.size.y + kIndicatorGap + kIndicatorSize * 0.5f, 0.0f});
            component.indicator = indicator.GetTransform();
            auto& marker = indicator.AddComponent<platform::MeshRenderer>();
            marker.mesh = IndicatorBox();
            marker.sharedMaterial = material;
            marker.color = glm::vec4(indicatorColor, 1.0f);
        });
}
