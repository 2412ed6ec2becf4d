#include "app/club_look.h"

#include <cmath>
#include <map>

#include "app/scene_building.h"
#include "effects/body_pose.h"
#include "effects/club_art.h"
#include "effects/dance_floor_pulse.h"
#include "effects/figure_look.h"
#include "gameplay/door_frame_controller.h"
#include "level_content/level_data.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_registry.h"
#include "platform/world.h"
#include "utility/auto_rotator.h"

namespace app {

using platform::SceneObject;

namespace {

// One white material per shader for all the scenery, so that pieces of one mesh draw together
// (a renderer's `color` tints its own). Kept weakly: a world's shaders go with the world.
std::shared_ptr<platform::Material> SharedSceneryMaterial(platform::World& world, bool glows) {
    static std::map<const platform::Shader*, std::weak_ptr<platform::Material>> materials;
    const platform::Shader* shader = world.Shaders().Find(glows ? "Unlit/Color" : "Standard");
    if (auto existing = materials[shader].lock()) return existing;
    auto material = std::make_shared<platform::Material>(shader);
    materials[shader] = material;
    return material;
}

}  // namespace

platform::MeshRenderer& Scenery(platform::SceneObject& parent, const char* name,
                                std::shared_ptr<const platform::Mesh> mesh, bool glows,
                                const glm::vec3& position, const glm::vec3& eulerDegrees) {
    platform::SceneObject& object = Child(parent, name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(eulerDegrees);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = SharedSceneryMaterial(parent.GetWorld(), glows);
    return renderer;
}

void BuildDoorLook(platform::SceneObject& frame, const DoorLookSize& size) {
    const float width = 2.0f * size.openingHalfWidth;
    SceneObject& rig = Child(frame, "DoorFrame_Root_JNT");
    // Turned half round, so the resize's "-x" for the bottom-left joint points at +x.
    rig.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    SceneObject& bottomLeft = Child(rig, DoorFrameController::kBottomLeftJoint);
    // ... and back again, so the joints below it use the frame's own axes.
    bottomLeft.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    SceneObject& topLeft = Child(bottomLeft, DoorFrameController::kTopLeftJoint);
    SceneObject& bottomRight = Child(bottomLeft, DoorFrameController::kBottomRightJoint);
    Child(topLeft, DoorFrameController::kTopRightJoint);
    // Where Resize will put them, so the look is right before the first resize too.
    bottomLeft.GetTransform().SetLocalPosition({-0.5f * width, 0.0f, 0.0f});
    topLeft.GetTransform().SetLocalPosition({0.0f, size.height, 0.0f});
    bottomRight.GetTransform().SetLocalPosition({-width, 0.0f, 0.0f});

    const auto post = club_art::DoorPost(size.height);
    const auto rope = club_art::StanchionRow(size.wallWidth);
    Scenery(bottomLeft, "LeftPost", post);
    Scenery(bottomRight, "RightPost", post);
    Scenery(bottomLeft, "LeftRope", rope, false, {0.1f, 0.0f, 0.0f});
    Scenery(bottomRight, "RightRope", rope, false, {-0.1f, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f});
    Scenery(topLeft, "Lintel", club_art::DoorLintel(width));
    Scenery(topLeft, "NeonSign", club_art::NeonSign(width), true, {0.0f, 0.0f, 0.0f});
    // The leaf stands open, folded back along the rope line on the camera's side.
    Scenery(bottomRight, "DoorLeaf",
            club_art::DoorLeaf(0.9f * width * 0.5f + 0.2f, size.height - 0.15f), false,
            {-0.12f, 0.02f, -0.2f}, {0.0f, 180.0f, 0.0f});
}

namespace {

constexpr glm::vec3 kStagePosition{0.0f, 0.0f, 12.2f};
// The club's room, relative to the end of the track: side walls at +-kRoomWidth / 2, the dance
// floor from kDanceFloorFrontZ on, the back wall at kBackWallZ.
constexpr float kRoomWidth = 10.0f;
constexpr float kDanceFloorFrontZ = 7.5f;
constexpr float kBackWallZ = 16.0f;
constexpr float kWallFrontZ = 1.0f;
constexpr float kStageHeight = 0.6f;

// Party outfits: bright tops over dark or white trousers, in the club's colours.
constexpr glm::vec3 kOutfits[] = {{1.0f, 0.2f, 0.6f},  {0.2f, 0.85f, 1.0f}, {1.0f, 0.85f, 0.2f},
                                  {0.65f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.5f},  {1.0f, 0.45f, 0.2f}};
constexpr glm::vec3 kSkins[] = {
    {0.95f, 0.78f, 0.65f}, {0.75f, 0.52f, 0.38f}, {0.5f, 0.33f, 0.22f}, {0.88f, 0.68f, 0.55f}};

}  // namespace

void DressCrowdMember(platform::SceneObject& member, int index,
                      platform::Ref<platform::Animator> animator) {
    const bool dancer = index < 0;
    const int i = dancer ? 3 : index;
    platform::Transform& transform = member.GetTransform();
    if (dancer) {
        transform.SetLocalPosition(kStagePosition + glm::vec3(0.0f, kStageHeight, 0.0f));
    } else {
        // Two staggered rows, the back row a little wider.
        const int row = i % 2;
        const int column = i / 2;
        const float x = (column - 2.0f) * 1.15f + (row ? 0.55f : 0.0f) - 0.25f;
        transform.SetLocalPosition({x, 0.0f, 10.0f + row * 0.9f});
    }
    // Facing the end view, which looks along +z.
    transform.SetLocalEulerAngles({0.0f, 180.0f + (i % 3 - 1) * 12.0f, 0.0f});
    FigureStyle style;
    style.cool = true;
    style.feminine = dancer || i % 2 == 1;
    style.height = dancer ? 1.8f : 1.65f + 0.05f * static_cast<float>(i % 3);
    style.outfit = kOutfits[static_cast<std::size_t>(i) % 6];
    style.trousers = i % 3 == 0 ? glm::vec3(0.95f) : glm::vec3(0.1f, 0.08f, 0.14f);
    style.skin = kSkins[static_cast<std::size_t>(i) % 4];
    style.hair = HairColor(true, i);
    const FigureParts parts =
        BuildFigure(member, style, SharedSceneryMaterial(member.GetWorld(), false), animator);
    // Out of step with one another.
    parts.pose->phase = 0.13f * static_cast<float>(i);
}

void BuildClubFacade(platform::SceneObject& endTrack, float carpetWidth) {
    // The room the track leads into, whole from the first frame, so nothing appears as the door
    // arrives: a floor from the end of the street to a real back wall, the carpet running on to
    // the dance floor, side walls along it.
    const ChapterRoom room;
    Scenery(endTrack, "ClubFloor", club_art::LobbyFloor(kRoomWidth + 0.8f, kBackWallZ)).color =
        glm::vec4(room.floor, 1.0f);
    Scenery(endTrack, "ClubCarpet", club_art::LobbyCarpet(carpetWidth, kDanceFloorFrontZ)).color =
        glm::vec4(ChapterLook{}.carpet, 1.0f);
    Scenery(endTrack, "ClubCarpetEdges",
            club_art::LobbyCarpetEdges(carpetWidth, kDanceFloorFrontZ));
    Scenery(endTrack, "BackWallPanels", club_art::ClubBackWallPanels(2.0f * kRoomWidth, 8.0f),
            false, {0.0f, 0.0f, kBackWallZ})
        .color = glm::vec4(room.backWall, 1.0f);
    Scenery(endTrack, "BackWall", club_art::ClubBackWall(2.0f * kRoomWidth, 8.0f), false,
            {0.0f, 0.0f, kBackWallZ});
}

void BuildStage(platform::SceneObject& crowd) {
    Scenery(crowd, "Stage", club_art::Stage(1.3f, kStageHeight), false, kStagePosition);
}

DanceFloorPulse& BuildClubInterior(platform::SceneObject& crowd) {
    // A lit floor of tiles under the crowd and the stage, between two side walls with neon.
    constexpr int kColumns = 9;
    constexpr int kRows = 7;
    constexpr float kTile = 1.0f;
    constexpr glm::vec3 kFloorCorner{-4.0f, 0.0f, 8.0f};
    SceneObject& floor = Child(crowd, "DanceFloor");
    auto& pulse = floor.AddComponent<DanceFloorPulse>();
    pulse.columns = kColumns;
    const auto tile = club_art::FloorTile(kTile);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            auto& renderer = Scenery(floor, "Tile", tile, true,
                                     kFloorCorner + glm::vec3(column * kTile, 0.0f, row * kTile));
            pulse.tiles.emplace_back(renderer);
        }
    const float wallLength = kBackWallZ - kWallFrontZ;
    const auto wall = club_art::ClubSideWall(wallLength, 5.0f);
    // White tubes: the renderers' colours are the chapter's neon.
    const auto tube = club_art::NeonTube(wallLength - 0.5f, glm::vec3(1.0f));
    const ChapterRoom room;
    const auto glassSign = club_art::BladeSign(true);
    const auto notesSign = club_art::BladeSign(false);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at{side * 0.5f * kRoomWidth, 0.0f, kWallFrontZ + 0.5f * wallLength};
        // The wall mesh faces -z; turned to face the middle of the room.
        Scenery(crowd, side < 0 ? "LeftWall" : "RightWall", wall, false, at,
                {0.0f, side * 90.0f, 0.0f});
        Scenery(crowd, "NeonHigh", tube, true, at + glm::vec3(-side * 0.3f, 4.6f, 0.0f),
                {0.0f, 90.0f, 0.0f})
            .color = glm::vec4(room.neon, 1.0f);
        Scenery(crowd, "NeonLow", tube, true, at + glm::vec3(-side * 0.3f, 0.6f, 0.0f),
                {0.0f, 90.0f, 0.0f})
            .color = glm::vec4(room.neonLow, 1.0f);
        // The signs stand out of the walls square to the camera, which looks along +z, so
        // they read from the street and from the end view alike.
        for (float z : {4.5f, 11.0f})
            Scenery(crowd, "BladeSign", (z < 8.0f) == (side < 0) ? glassSign : notesSign, true,
                    {side * (0.5f * kRoomWidth - 0.75f), 3.4f, z});
    }
    BuildClubDecoration(crowd);
    return pulse;
}

void BuildClubDecoration(platform::SceneObject& crowd) {
    // Over the crowd, shown by the chapters that have them from the level's load (under the
    // black of the fade), so nothing appears while the door runs towards the club.
    SceneObject& ball = Child(crowd, "DiscoBall");
    ball.GetTransform().SetLocalPosition({-2.6f, 4.6f, 9.0f});
    ball.AddComponent<AutoRotator>().Speed = {0.0f, 40.0f, 0.0f};
    Scenery(ball, "Mirror", club_art::DiscoBall(0.55f, 2.0f));
    ball.SetActive(false);
    SceneObject& lamps = Child(crowd, "Lamps");
    const auto lamp = club_art::PendantLamp(2.5f);
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
        Scenery(lamps, "Lamp", lamp, true, {x, 4.3f, 6.0f + 0.5f * std::abs(x)});
    lamps.SetActive(false);
}

}  // namespace app
