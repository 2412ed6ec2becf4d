#include "level_content/item_templates.h"

#include <utility>

#include "effects/body_pose.h"
#include "effects/figure_look.h"
#include "effects/mesh_shapes.h"
#include "effects/prop_look.h"
#include "level_content/item.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_registry.h"
#include "platform/world.h"

namespace {

constexpr float kIndicatorSize = 0.25f;
constexpr float kIndicatorGap = 0.35f;
constexpr const char* kItemShader = "Standard";

// A person's look from the catalogue: the torso wears `primary`, the legs `secondary`, the skin
// is `accent`; cool kinds get styled hair and sunglasses, lame ones a plain cut and a hunch.
FigureStyle FigureStyleOf(const ItemDefinition& definition) {
    FigureStyle style;
    style.height = definition.look.size.y;
    style.outfit = definition.look.primary;
    style.trousers = definition.look.secondary;
    style.skin = definition.look.accent;
    style.cool = definition.coolness >= 1;
    const std::string_view kind = ItemTypeName(definition.kind);
    style.feminine = kind.starts_with("Female");
    style.hair = HairColor(style.cool, static_cast<int>(definition.kind));
    style.headwear = definition.look.headwear == "crown" ? FigureStyle::Headwear::Crown
                     : definition.look.headwear == "cap" ? FigureStyle::Headwear::Cap
                                                         : FigureStyle::Headwear::None;
    return style;
}

// The marker that floats above an item, one mesh per side for every item. The two differ by
// shape as well as by colour, so that they read apart without telling green from red: an arrow
// pointing up over a cool person, one pointing down over a lame one.
MeshShapes& AddArrow(MeshShapes& shapes, bool up) {
    const float head = kIndicatorSize * 0.62f;
    const glm::vec3 turn = up ? glm::vec3(0.0f) : glm::vec3(180.0f, 0.0f, 0.0f);
    const glm::mat4 place = MeshShapes::At(glm::vec3(0.0f), turn);
    return shapes
        .Cylinder(kIndicatorSize * 0.6f, 0.0f, head, glm::vec4(1.0f),
                  place * MeshShapes::At({0.0f, kIndicatorSize * 0.5f - head, 0.0f}), 12)
        .Cylinder(kIndicatorSize * 0.22f, kIndicatorSize * 0.22f,
                  kIndicatorSize * 1.0f - head + 0.01f, glm::vec4(1.0f),
                  place * MeshShapes::At({0.0f, -kIndicatorSize * 0.5f, 0.0f}), 10);
}

std::shared_ptr<const platform::Mesh> ArrowMesh(bool up) {
    MeshShapes shapes;
    return AddArrow(shapes, up).Build(up ? "IndicatorUp" : "IndicatorDown");
}

// The marker of an item that changes lane: its arrow over a bar that points both ways, so that
// a player sees before the step that this one will not stay where it stands.
std::shared_ptr<const platform::Mesh> SidewaysArrowMesh(bool up) {
    const float half = kIndicatorSize * 1.1f;
    const float head = kIndicatorSize * 0.4f;
    const float below = -kIndicatorSize * 0.85f;
    MeshShapes shapes;
    AddArrow(shapes, up);
    shapes.RoundedBox({2.0f * (half - head) + 0.02f, kIndicatorSize * 0.2f, kIndicatorSize * 0.2f},
                      0.02f, glm::vec4(1.0f), MeshShapes::At({0.0f, below, 0.0f}));
    for (const float side : {-1.0f, 1.0f})
        shapes.Cylinder(
            kIndicatorSize * 0.28f, 0.0f, head, glm::vec4(1.0f),
            MeshShapes::At({side * (half - head), below, 0.0f}, {0.0f, 0.0f, side * -90.0f}), 10);
    return shapes.Build(up ? "IndicatorUpSideways" : "IndicatorDownSideways");
}

const std::shared_ptr<const platform::Mesh>& IndicatorMesh(bool cool, bool changesLane) {
    static const std::shared_ptr<const platform::Mesh> up = ArrowMesh(true);
    static const std::shared_ptr<const platform::Mesh> down = ArrowMesh(false);
    static const std::shared_ptr<const platform::Mesh> upSideways = SidewaysArrowMesh(true);
    static const std::shared_ptr<const platform::Mesh> downSideways = SidewaysArrowMesh(false);
    if (changesLane) return cool ? upSideways : downSideways;
    return cool ? up : down;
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

platform::TemplateRef MakeItemTemplate(const ItemDefinition& definition,
                                       std::shared_ptr<const platform::AnimatorController> animator,
                                       ConstInt& coolness) {
    const ItemDefinition item = definition;
    ConstInt* value = &coolness;
    // Meshes are shared content: a prop's is built once per kind, people share one set.
    const bool figure = definition.look.shape == "figure";
    const std::shared_ptr<const platform::Mesh> propMesh =
        figure ? nullptr
               : PropMesh(definition.look.shape, definition.look.size, definition.look.primary,
                          definition.look.secondary, definition.look.accent);
    const FigureStyle style = FigureStyleOf(definition);
    const bool coolMarker = definition.coolness >= 1;
    const glm::vec3 indicatorColor = coolMarker ? kCoolIndicatorColor : kLameIndicatorColor;
    auto look = std::make_shared<SharedLook>();

    return platform::MakeTemplate(
        std::string(ItemTypeName(definition.kind)),
        [item, animator, value, propMesh, style, indicatorColor, coolMarker,
         look](platform::SceneObject& root) {
            platform::Scene& scene = root.GetScene();
            const std::shared_ptr<platform::Material>& material = look->For(root.GetWorld());
            root.SetTag(item.tag);
            auto& component = root.AddComponent<Item>();
            component.itemType = item.kind;
            component.coolness = value;
            component.laneChange = item.laneChange;

            platform::SceneObject& colliderObject =
                scene.CreateObject("Collider", &root.GetTransform());
            auto& collider = colliderObject.AddComponent<platform::BoxCollider>();
            collider.size = item.look.size;
            collider.center = {0.0f, item.look.size.y * 0.5f, 0.0f};
            auto& body = colliderObject.AddComponent<platform::Rigidbody>();
            body.useGravity = false;
            component.body = body;
            component.collider = platform::Ref<platform::Collider>(collider);

            platform::SceneObject& mainObject = scene.CreateObject("Body", &root.GetTransform());
            component.mainObject = mainObject;
            if (animator) {
                auto& playing = mainObject.AddComponent<platform::Animator>();
                playing.controller = animator;
                component.animator = playing;
            }
            if (propMesh) {
                auto& renderer = mainObject.AddComponent<platform::MeshRenderer>();
                renderer.mesh = propMesh;
                renderer.sharedMaterial = material;
                component.meshRenderers.emplace_back(renderer);
            } else {
                FigureParts figureParts =
                    BuildFigure(mainObject, style, material, component.animator);
                component.meshRenderers = std::move(figureParts.renderers);
                // People wait on the track without moving until the door comes near.
                figureParts.pose->sleepOutOfSight = true;
                component.pose = *figureParts.pose;
            }

            platform::SceneObject& indicator =
                scene.CreateObject("Indicator", &root.GetTransform());
            indicator.GetTransform().SetLocalPosition(
                {0.0f, item.look.size.y + kIndicatorGap + kIndicatorSize * 0.5f, 0.0f});
            component.indicator = indicator.GetTransform();
            auto& marker = indicator.AddComponent<platform::MeshRenderer>();
            marker.mesh = IndicatorMesh(coolMarker, item.laneChange.Moves());
            marker.sharedMaterial = material;
            marker.color = glm::vec4(indicatorColor, 1.0f);
        });
}
