#include "effects/figure_look.h"

#include <array>
#include <cmath>

#include "effects/body_pose.h"
#include "effects/mesh_shapes.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Proportions of the 1.75-unit body every mesh is built for.
constexpr float kBuiltHeight = 1.75f;
constexpr float kHipHeight = 0.86f;
constexpr float kTorsoLength = 0.58f;
constexpr float kShoulderX = 0.23f;
constexpr float kHipX = 0.1f;

const glm::vec4 kWhite{1.0f};
// Vertex colours are multiplied by the part's colour: these stay dark on any skin or cloth.
const glm::vec4 kDark{0.06f, 0.05f, 0.06f, 1.0f};
const glm::vec4 kShoe{0.18f, 0.16f, 0.16f, 1.0f};
const glm::vec4 kLips{0.75f, 0.35f, 0.35f, 1.0f};

struct SharedMeshes {
    std::shared_ptr<const platform::Mesh> torso, torsoSlim, skirt, head, leg, arm, glasses,
        hairQuiff, hairBowl, hairLong, hairBun, crown, cap;
};

const SharedMeshes& Meshes() {
    static const SharedMeshes meshes = [] {
        SharedMeshes m;
        // The torso from the hips up: a rounded chest over a narrower waist, a belt line.
        m.torso =
            MeshShapes()
                .RoundedBox({0.4f, 0.36f, 0.24f}, 0.1f, kWhite, MeshShapes::At({0.0f, 0.4f, 0.0f}))
                .RoundedBox({0.34f, 0.26f, 0.2f}, 0.08f, kWhite,
                            MeshShapes::At({0.0f, 0.15f, 0.0f}))
                .RoundedBox({0.35f, 0.05f, 0.21f}, 0.02f, kShoe,
                            MeshShapes::At({0.0f, 0.03f, 0.0f}))
                .Ellipsoid({0.05f, 0.05f, 0.05f}, kWhite,
                           MeshShapes::At({0.0f, kTorsoLength, 0.0f}))
                .Build("FigureTorso");
        m.torsoSlim =
            MeshShapes()
                .RoundedBox({0.34f, 0.34f, 0.22f}, 0.1f, kWhite, MeshShapes::At({0.0f, 0.4f, 0.0f}))
                .RoundedBox({0.26f, 0.26f, 0.18f}, 0.08f, kWhite,
                            MeshShapes::At({0.0f, 0.16f, 0.0f}))
                .Build("FigureTorsoSlim");
        m.skirt = MeshShapes()
                      .Cylinder(0.25f, 0.15f, 0.34f, kWhite, MeshShapes::At({0.0f, -0.3f, 0.0f}))
                      .Build("FigureSkirt");
        // The head from the neck up, with the face on +z: eyes, nose and a mouth.
        m.head = MeshShapes()
                     .Cylinder(0.05f, 0.05f, 0.08f, kWhite)
                     .Ellipsoid({0.11f, 0.13f, 0.115f}, kWhite, MeshShapes::At({0.0f, 0.17f, 0.0f}))
                     .Ellipsoid({0.018f, 0.022f, 0.012f}, kDark,
                                MeshShapes::At({-0.042f, 0.19f, 0.102f}), 3, 6)
                     .Ellipsoid({0.018f, 0.022f, 0.012f}, kDark,
                                MeshShapes::At({0.042f, 0.19f, 0.102f}), 3, 6)
                     .Ellipsoid({0.018f, 0.026f, 0.02f}, kWhite,
                                MeshShapes::At({0.0f, 0.155f, 0.115f}), 3, 6)
                     .Ellipsoid({0.04f, 0.012f, 0.012f}, kLips, MeshShapes::At({0.0f, 0.11f, 0.1f}),
                                3, 6)
                     .Build("FigureHead");
        // A leg hangs from the hip joint down to a shoe that points along +z.
        m.leg = MeshShapes()
                    .RoundedBox({0.15f, 0.82f, 0.15f}, 0.075f, kWhite,
                                MeshShapes::At({0.0f, -0.4f, 0.0f}))
                    .RoundedBox({0.13f, 0.09f, 0.26f}, 0.045f, kShoe,
                                MeshShapes::At({0.0f, -kHipHeight + 0.045f, 0.05f}))
                    .Build("FigureLeg");
        // An arm hangs from the shoulder joint, ending in a hand.
        m.arm =
            MeshShapes()
                .RoundedBox({0.1f, 0.56f, 0.1f}, 0.05f, kWhite,
                            MeshShapes::At({0.0f, -0.27f, 0.0f}))
                .Ellipsoid({0.055f, 0.07f, 0.045f}, kWhite, MeshShapes::At({0.0f, -0.58f, 0.0f}))
                .Build("FigureArm");
        // Sunglasses: two dark lenses on a bridge, sitting on the face.
        m.glasses = MeshShapes()
                        .RoundedBox({0.085f, 0.05f, 0.03f}, 0.02f, kWhite,
                                    MeshShapes::At({-0.05f, 0.19f, 0.11f}))
                        .RoundedBox({0.085f, 0.05f, 0.03f}, 0.02f, kWhite,
                                    MeshShapes::At({0.05f, 0.19f, 0.11f}))
                        .RoundedBox({0.22f, 0.015f, 0.02f}, 0.006f, kWhite,
                                    MeshShapes::At({0.0f, 0.205f, 0.1f}))
                        .Build("FigureGlasses");
        // A tall swept quiff with spikes: reads as styled from far away.
        m.hairQuiff =
            MeshShapes()
                .Ellipsoid({0.118f, 0.07f, 0.122f}, kWhite, MeshShapes::At({0.0f, 0.25f, -0.01f}))
                .Cylinder(0.07f, 0.0f, 0.2f, kWhite,
                          MeshShapes::At({0.0f, 0.27f, 0.04f}, {-30.0f, 0.0f, 0.0f}))
                .Cylinder(0.05f, 0.0f, 0.16f, kWhite,
                          MeshShapes::At({-0.06f, 0.27f, 0.0f}, {-10.0f, 0.0f, 25.0f}))
                .Cylinder(0.05f, 0.0f, 0.16f, kWhite,
                          MeshShapes::At({0.06f, 0.27f, 0.0f}, {-10.0f, 0.0f, -25.0f}))
                .Build("HairQuiff");
        // A flat bowl cut: plain and close to the head.
        m.hairBowl =
            MeshShapes()
                .Ellipsoid({0.122f, 0.075f, 0.125f}, kWhite, MeshShapes::At({0.0f, 0.23f, -0.01f}))
                .Build("HairBowl");
        // Long hair over the back and the shoulders.
        m.hairLong =
            MeshShapes()
                .Ellipsoid({0.125f, 0.08f, 0.128f}, kWhite, MeshShapes::At({0.0f, 0.24f, -0.01f}))
                .RoundedBox({0.24f, 0.3f, 0.1f}, 0.05f, kWhite,
                            MeshShapes::At({0.0f, 0.1f, -0.07f}))
                .Build("HairLong");
        // A high bun on top of a close cut.
        m.hairBun =
            MeshShapes()
                .Ellipsoid({0.12f, 0.07f, 0.123f}, kWhite, MeshShapes::At({0.0f, 0.24f, -0.01f}))
                .Ellipsoid({0.065f, 0.06f, 0.065f}, kWhite, MeshShapes::At({0.0f, 0.34f, -0.03f}))
                .Build("HairBun");
        // A crown: a band round the top of the head with five tall points and a jewel in
        // front. Taller than any haircut, so it stands out over a crowd.
        {
            MeshShapes crown;
            crown.Cylinder(0.12f, 0.13f, 0.07f, kWhite, MeshShapes::At({0.0f, 0.27f, -0.01f}), 16);
            for (int i = 0; i < 5; ++i) {
                const float angle = glm::radians(72.0f * static_cast<float>(i));
                const glm::vec3 at{0.11f * std::sin(angle), 0.33f, 0.11f * std::cos(angle) - 0.01f};
                crown.Cylinder(0.035f, 0.0f, 0.13f, kWhite, MeshShapes::At(at), 6);
                crown.Ellipsoid({0.02f, 0.02f, 0.02f}, kWhite,
                                MeshShapes::At(at + glm::vec3(0.0f, 0.13f, 0.0f)), 3, 6);
            }
            crown.Ellipsoid({0.025f, 0.025f, 0.015f}, kLips, MeshShapes::At({0.0f, 0.305f, 0.125f}),
                            3, 6);
            m.crown = crown.Build("HeadCrown");
        }
        // A cap: a round crown on the head and a flat peak sticking out over one ear.
        m.cap =
            MeshShapes()
                .Ellipsoid({0.125f, 0.075f, 0.128f}, kWhite, MeshShapes::At({0.0f, 0.25f, -0.01f}))
                .RoundedBox({0.1f, 0.02f, 0.16f}, 0.008f, kWhite,
                            MeshShapes::At({0.13f, 0.245f, 0.02f}, {0.0f, 70.0f, 0.0f}))
                .Build("HeadCap");
        return m;
    }();
    return meshes;
}

platform::SceneObject& Joint(platform::SceneObject& parent, const char* name,
                             const glm::vec3& position) {
    platform::SceneObject& joint = parent.GetScene().CreateObject(name, &parent.GetTransform());
    joint.GetTransform().SetLocalPosition(position);
    return joint;
}

}  // namespace

glm::vec3 HairColor(bool cool, int variant) {
    static constexpr std::array<glm::vec3, 4> kCool = {
        glm::vec3{1.0f, 0.25f, 0.7f}, glm::vec3{0.2f, 0.9f, 1.0f}, glm::vec3{1.0f, 0.85f, 0.25f},
        glm::vec3{0.1f, 0.08f, 0.1f}};
    static constexpr std::array<glm::vec3, 4> kLame = {
        glm::vec3{0.35f, 0.27f, 0.2f}, glm::vec3{0.5f, 0.48f, 0.45f},
        glm::vec3{0.28f, 0.22f, 0.18f}, glm::vec3{0.42f, 0.36f, 0.26f}};
    const auto index = static_cast<std::size_t>(variant < 0 ? -variant : variant) % 4;
    return cool ? kCool[index] : kLame[index];
}

FigureParts BuildFigure(platform::SceneObject& body, const FigureStyle& style,
                        const std::shared_ptr<platform::Material>& material,
                        platform::Ref<platform::Animator> animator) {
    const SharedMeshes& meshes = Meshes();
    FigureParts parts;
    // Torso, skirt, head, hair, glasses, two arms and two legs at most: the list is sized once.
    constexpr std::size_t kMostParts = 9;
    parts.renderers.reserve(kMostParts);
    // Each part is drawn by a renderer on its joint, not on an object of its own: a person is
    // ten objects, which keeps building, showing and hiding thousands of them cheap.
    auto draw = [&](platform::SceneObject& joint, const std::shared_ptr<const platform::Mesh>& mesh,
                    const glm::vec3& color) {
        auto& renderer = joint.AddComponent<platform::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterial = material;
        renderer.color = glm::vec4(color, 1.0f);
        parts.renderers.emplace_back(renderer);
    };

    // The body is built for kBuiltHeight: the body object scales it to the style's height.
    body.GetTransform().SetLocalScale(glm::vec3(style.height / kBuiltHeight));
    platform::SceneObject& hips = Joint(body, "Hips", {0.0f, kHipHeight, 0.0f});
    platform::SceneObject& spine = Joint(hips, "Spine", glm::vec3(0.0f));
    draw(spine, style.feminine ? meshes.torsoSlim : meshes.torso, style.outfit);
    if (style.feminine) draw(spine, meshes.skirt, style.cool ? style.trousers : style.outfit);
    platform::SceneObject& head = Joint(spine, "Neck", {0.0f, kTorsoLength, 0.0f});
    draw(head, meshes.head, style.skin);
    const auto& hair = style.feminine ? (style.cool ? meshes.hairBun : meshes.hairLong)
                                      : (style.cool ? meshes.hairQuiff : meshes.hairBowl);
    // Under a crown the hair is cut close, so that nothing pokes through it.
    if (style.headwear == FigureStyle::Headwear::Cap)
        draw(head, meshes.cap, style.trousers);
    else
        draw(head, style.headwear == FigureStyle::Headwear::Crown ? meshes.hairBowl : hair,
             style.hair);
    if (style.headwear == FigureStyle::Headwear::Crown)
        draw(head, meshes.crown, {1.0f, 0.78f, 0.15f});
    if (style.cool) draw(head, meshes.glasses, {0.04f, 0.04f, 0.06f});
    // Cool people show their arms (a sleeveless top); lame ones wear long sleeves.
    const glm::vec3 armColor = style.cool ? style.skin : style.outfit * 0.9f;
    platform::SceneObject& leftArm =
        Joint(spine, "LeftArm", {-kShoulderX, kTorsoLength - 0.06f, 0.0f});
    platform::SceneObject& rightArm =
        Joint(spine, "RightArm", {kShoulderX, kTorsoLength - 0.06f, 0.0f});
    draw(leftArm, meshes.arm, armColor);
    draw(rightArm, meshes.arm, armColor);
    platform::SceneObject& leftLeg = Joint(hips, "LeftLeg", {-kHipX, 0.0f, 0.0f});
    platform::SceneObject& rightLeg = Joint(hips, "RightLeg", {kHipX, 0.0f, 0.0f});
    const glm::vec3 legColor = style.feminine ? style.skin : style.trousers;
    draw(leftLeg, meshes.leg, legColor);
    draw(rightLeg, meshes.leg, legColor);

    auto& pose = body.AddComponent<BodyPose>();
    pose.animator = animator;
    pose.hips = hips.GetTransform();
    pose.spine = spine.GetTransform();
    pose.head = head.GetTransform();
    pose.leftArm = leftArm.GetTransform();
    pose.rightArm = rightArm.GetTransform();
    pose.leftLeg = leftLeg.GetTransform();
    pose.rightLeg = rightLeg.GetTransform();
    pose.slouch = style.cool ? 0.0f : 1.0f;
    pose.hipHeight = kHipHeight;
    pose.Pose(BodyPose::Motion::Idle, 0.0f);
    parts.pose = &pose;
    return parts;
}
