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

/// A material of the item shader in `color`, with both club looks at 0. Made per instance:
/// shaders belong to the world the item is built in.
std::shared_ptr<platform::Material> LookMaterial(platform::World& world, const glm::vec3& color) {
    auto material = std::make_shared<platform::Material>(world.Shaders().Find(kItemShader));
    material->SetMainColor(glm::vec4(color, 1.0f));
    material->SetFloat(Item::kDiscoLevelProperty, 0.0f);
    material->SetFloat(Item::kDesaturateProperty, 0.0f);
    return material;
}

struct PartMesh {
    ItemLookPart part;
    std::shared_ptr<const platform::Mesh> mesh;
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
    // Meshes are shared content, built once per kind.
    std::vector<PartMesh> parts;
    for (const ItemLookPart& part : ItemLookParts(definition.look))
        parts.push_back({part, platform::Mesh::Box(part.size)});
    const std::shared_ptr<const platform::Mesh> indicatorMesh =
        platform::Mesh::Box(glm::vec3(kIndicatorSize));
    const glm::vec3 indicatorColor =
        definition.coolness >= 1 ? kCoolIndicatorColor : kLameIndicatorColor;

    return platform::MakeTemplate(
        std::string(ItemTypeName(definition.kind)),
        [item, animator, value, parts, indicatorMesh, indicatorColor](platform::SceneObject& root) {
            platform::Scene& scene = root.GetScene();
            platform::World& world = root.GetWorld();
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
            for (const PartMesh& part : parts) {
                platform::SceneObject& partObject =
                    scene.CreateObject(part.part.name, &mainObject.GetTransform());
                partObject.GetTransform().SetLocalPosition(part.part.center);
                auto& renderer = partObject.AddComponent<platform::MeshRenderer>();
                renderer.mesh = part.mesh;
                renderer.sharedMaterial = LookMaterial(world, part.part.color);
                // The club look writes this renderer's own material; taking it now, while the
                // level loads, keeps the frame an item enters the door free of allocations.
                renderer.GetMaterial();
                component.meshRenderers.emplace_back(renderer);
            }

            platform::SceneObject& indicator =
                scene.CreateObject("Indicator", &root.GetTransform());
            indicator.GetTransform().SetLocalPosition(
                {0.0f, item.look.size.y + kIndicatorGap + kIndicatorSize * 0.5f, 0.0f});
            component.indicator = indicator.GetTransform();
            auto& marker = indicator.AddComponent<platform::MeshRenderer>();
            marker.mesh = indicatorMesh;
            marker.sharedMaterial = LookMaterial(world, indicatorColor);
        });
}
