/*
 * Renders small scenes and checks both the pixels and the draw and upload counters that come out.
 * The tests build their scene from a camera plus mesh, line or particle components, call Step to
 * render, and then read the result through Pixel, Centre or the backend's statistics. AddMesh
 * hands out a fresh material per renderer, so a test that wants sharing assigns sharedMaterial
 * afterwards. What is read back belongs to the latest Step, so a changed scene needs another Step
 * before it is checked.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_registry.h"
#include "render_fixture.h"

namespace render_test {
namespace {

const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class SceneRender : public RenderTest {
protected:
    // The material is new on each call, so recolouring one renderer's sharedMaterial leaves the
    // others alone. The mesh is shared whenever callers pass the same pointer, and the batching
    // tests depend on that. The position is set before the renderer is added, and the returned
    // reference lets a test go on to turn, scale or recolour the object.
    platform::MeshRenderer& AddMesh(std::shared_ptr<platform::Mesh> mesh, glm::vec3 position,
                                    const char* shader = "Unlit/Color", glm::vec4 color = kRed) {
        platform::SceneObject& object = GetWorld().GetScene().CreateObject("Mesh");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<platform::MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.sharedMaterial =
            std::make_shared<platform::Material>(GetWorld().Shaders().Find(shader));
        renderer.sharedMaterial->SetMainColor(color);
        return renderer;
    }
};

TEST_F(SceneRender, RedBoxInFrontOfTheCameraShowsRedInTheMiddle) {
    AddCamera(kBlue);
    // The near face lies at z = 4.5 and reaches 0.5 to each side of the view axis, enough for the
    // middle pixel but not for the corners.
    AddMesh(platform::Mesh::Box(glm::vec3(1.0f)), {0.0f, 0.0f, 5.0f});
    Step();
    EXPECT_TRUE(Near(Centre(), kRed));
    EXPECT_TRUE(Near(Pixel(2, 2), kBlue));
    // The last column is kWidth - 1, so kWidth - 3 is two pixels in from the edge, matching (2, 2)
    // at the opposite corner.
    EXPECT_TRUE(Near(Pixel(kWidth - 3, kHeight - 3), kBlue));
}

TEST_F(SceneRender, TheCamerasRightIsTheScreensRightAndBehindItIsNothing) {
    AddCamera(kBlue);
    AddMesh(platform::Mesh::Box(glm::vec3(1.0f)), {1.5f, 0.0f, 5.0f});
    // This box sits exactly on the view axis, but behind the camera. A projection that lost the
    // sign of the depth would show it in the middle, which the Centre check would catch.
    AddMesh(platform::Mesh::Box(glm::vec3(1.0f)), {0.0f, 0.0f, -5.0f});
    Step();
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), kRed));
    EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), kBlue));
    EXPECT_TRUE(Near(Centre(), kBlue));
}

TEST_F(SceneRender, FrontFacesSurviveCullingAlsoUnderAMirroringScale) {
    // Quads face -z, towards the camera; turned around they show their back and are culled.
    AddCamera(kBlue);
    AddMesh(platform::Mesh::Quad({1.0f, 1.0f}), {-1.0f, 1.2f, 5.0f});
    auto& turned = AddMesh(platform::Mesh::Quad({1.0f, 1.0f}), {1.0f, 1.2f, 5.0f});
    // Half a turn about y takes the quad's facing from -z to +z, away from the camera.
    turned.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto& mirrored = AddMesh(platform::Mesh::Box(glm::vec3(1.0f)), {0.0f, -1.2f, 5.0f});
    // A negative scale on a single axis reverses the winding of the triangles, so the culled side
    // has to be swapped for this object. The box is symmetric, so mirroring does not move it.
    mirrored.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    Step();
    // The camera itself says where the points land, so the samples do not depend on its field of
    // view or on the picture size. The results go straight into Pixel, which works because both
    // count from the same corner.
    const glm::vec3 left = GetWorld().GetScene().MainCamera()->WorldToScreenPoint({-1, 1.2f, 5});
    const glm::vec3 right = GetWorld().GetScene().MainCamera()->WorldToScreenPoint({1, 1.2f, 5});
    const glm::vec3 low = GetWorld().GetScene().MainCamera()->WorldToScreenPoint({0, -1.2f, 5});
    EXPECT_TRUE(Near(Pixel(static_cast<int>(left.x), static_cast<int>(left.y)), kRed));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(right.x), static_cast<int>(right.y)), kBlue));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(low.x), static_cast<int>(low.y)), kRed));
}

TEST_F(SceneRender, VertexColoursTimesMaterialColourAndTheClubLooks) {
    AddCamera(kBlue);
    // A mesh coloured green per vertex under a white material keeps its green.
    auto& box = AddMesh(platform::Mesh::Box(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f}),
                        {0.0f, 0.0f, 5.0f}, "Unlit/Color", glm::vec4(1.0f));
    Step();
    EXPECT_TRUE(Near(Centre(), {0.0f, 1.0f, 0.0f, 1.0f}));

    // Desaturated, the colour turns grey.
    box.sharedMaterial->SetFloat("_Desaturate", 1.0f);
    // Only a material value has changed since the last frame; the same box is drawn again with it.
    Step();
    const glm::vec4 grey = Centre();
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    // Black has equal channels too, so this lower bound is needed to tell grey from nothing.
    EXPECT_GT(grey.g, 0.2f);

    // The disco look brightens and tints it away from plain green.
    box.sharedMaterial->SetFloat("_Desaturate", 0.0f);
    box.sharedMaterial->SetFloat("_DiscoLevel", 1.0f);
    Step();
    const glm::vec4 disco = Centre();
    // Plain green has no red or blue at all, so their sum shows the tint.
    EXPECT_GT(disco.r + disco.b, 0.2f);
}

TEST_F(SceneRender, LitMaterialsKeepTheirHue) {
    AddCamera(kBlue);
    AddMesh(platform::Mesh::Box(glm::vec3(1.0f)), {0.0f, 0.0f, 5.0f}, "Standard", kRed);
    Step();
    const glm::vec4 lit = Centre();
    // The brightness depends on the lighting, so the test asks only for visible red and almost no
    // green or blue.
    EXPECT_GT(lit.r, 0.2f);
    EXPECT_LT(lit.g, 0.05f);
    EXPECT_LT(lit.b, 0.05f);
}

TEST_F(SceneRender, MeshesAreUploadedOnlyWhenTheyChange) {
    AddCamera(kBlue);
    std::shared_ptr<platform::Mesh> mesh = platform::Mesh::Box(glm::vec3(1.0f));
    AddMesh(mesh, {0.0f, 0.0f, 5.0f});
    Step();
    // The baseline is taken after the first frame, because that frame has to upload the box.
    const auto uploads = Backend().UploadCount();
    Step(3);
    EXPECT_EQ(Backend().UploadCount(), uploads);
    // Grown sideways to cover the screen and marked changed: uploaded again and drawn anew.
    for (glm::vec3& p : mesh->positions) p *= glm::vec3(20.0f, 20.0f, 1.0f);
    // The positions were written directly into the mesh's own vector, so this call is what
    // announces the edit. The half width grows from 0.5 to 10 while the depth stays as it was, so
    // the near face now reaches the corner pixel checked below.
    mesh->MarkChanged();
    Step();
    EXPECT_EQ(Backend().UploadCount(), uploads + 1);
    EXPECT_TRUE(Near(Pixel(2, 2), kRed));
}

TEST_F(SceneRender, OneMeshInManyColoursIsOneInstancedDraw) {
    AddCamera(kBlue);
    const std::shared_ptr<platform::Mesh> box = platform::Mesh::Box(glm::vec3(0.8f));
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    auto& left = AddMesh(box, {-1.2f, 0.0f, 5.0f}, "Unlit/Color", glm::vec4(1.0f));
    auto& middle = AddMesh(box, {0.0f, 0.0f, 5.0f}, "Unlit/Color", glm::vec4(1.0f));
    // Middle gives up the material AddMesh made for it and uses left's. Their different colours
    // can then come only from the renderers' own color, which is multiplied with the white
    // material.
    middle.sharedMaterial = left.sharedMaterial;
    // Another material of the same shader goes into the same draw, with its own colour.
    AddMesh(box, {1.2f, 0.0f, 5.0f}, "Unlit/Color", kRed);
    left.color = green;
    middle.color = {1.0f, 1.0f, 0.0f, 1.0f};
    // The club look of one instance leaves its neighbour alone.
    auto& low = AddMesh(box, {0.0f, -1.2f, 5.0f}, "Unlit/Color", glm::vec4(1.0f));
    low.sharedMaterial = left.sharedMaterial;
    low.color = green;
    // Low shares its material with left and middle, so setting the value on the material would
    // turn them grey as well. The assertion stops the test if the instance value is refused, since
    // the grey check below would then mean nothing.
    ASSERT_TRUE(low.SetInstanceFloat("_Desaturate", 1.0f));
    Step();

    const platform::gl::DrawStats stats = Backend().LastFrameStats();
    // Four renderers with two different materials end up in one draw, because they share the mesh
    // and the shader.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.meshesDrawn, 4);
    const platform::Camera& camera = *GetWorld().GetScene().MainCamera();
    // Gives the colour of the last rendered frame at the pixel under a world point.
    const auto at = [&](glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    EXPECT_TRUE(Near(at({-1.2f, 0.0f, 5.0f}), green));
    EXPECT_TRUE(Near(at({0.0f, 0.0f, 5.0f}), {1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(at({1.2f, 0.0f, 5.0f}), kRed));
    const glm::vec4 grey = at({0.0f, -1.2f, 5.0f});
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    EXPECT_EQ(left.sharedMaterial->MainColor(), glm::vec4(1.0f)) << "the material is untouched";
}

TEST_F(SceneRender, WhatTheViewOrTheFogHidesIsNotDrawn) {
    AddCamera(kBlue);
    const std::shared_ptr<platform::Mesh> box = platform::Mesh::Box(glm::vec3(1.0f));
    AddMesh(box, {0.0f, 0.0f, 5.0f});
    AddMesh(box, {0.0f, 0.0f, -5.0f});   // behind the camera
    AddMesh(box, {-40.0f, 0.0f, 5.0f});  // far to the left
    AddMesh(box, {0.0f, 0.0f, 300.0f});  // inside the far plane, wholly in the fog
    // A long floor whose middle is behind the camera still reaches into the view: its bounds grow
    // with its scale.
    auto& floor = AddMesh(box, {0.0f, -3.0f, -50.0f});
    // The half length becomes 0.5 * 200 = 100, so the floor runs from z = -150 to z = 50 and
    // reaches in front of the camera. With unscaled bounds it would end at z = -49.5 and be culled
    // by mistake.
    floor.GetTransform().SetLocalScale({200.0f, 0.1f, 200.0f});
    // The floor has its own material from AddMesh, so the red box keeps its colour even though
    // both go into one draw.
    floor.sharedMaterial->SetMainColor({0.0f, 1.0f, 0.0f, 1.0f});
    Step();
    const platform::gl::DrawStats stats = Backend().LastFrameStats();
    // Drawn are the box in front and the floor; culled are the boxes behind, far left and in the
    // fog.
    EXPECT_EQ(stats.meshesDrawn, 2);
    EXPECT_EQ(stats.meshesCulled, 3);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(Near(Centre(), kRed));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 2), {0.0f, 1.0f, 0.0f, 1.0f}, 0.3f)) << "the floor";
}

TEST_F(SceneRender, OpaqueBatchesGatherAcrossTheSceneAndTransparentOnesKeepTheirOrder) {
    AddCamera(kBlue);
    const std::shared_ptr<platform::Mesh> a = platform::Mesh::Box(glm::vec3(0.5f));
    const std::shared_ptr<platform::Mesh> b = platform::Mesh::Quad({0.5f, 0.5f});
    // The same a, b, a layout is added once with an opaque shader and once with a transparent one,
    // so only the shader can explain a difference in batching.
    for (const char* shader : {"Unlit/Color", "Sprites/Default"}) {
        AddMesh(a, {-1.0f, 0.0f, 5.0f}, shader);
        AddMesh(b, {0.0f, 0.0f, 5.0f}, shader);
        AddMesh(a, {1.0f, 0.0f, 5.0f}, shader);
    }
    Step();
    // Opaque: a, a in one draw, then b. Transparent: a, b, a, as they come.
    EXPECT_EQ(Backend().LastFrameStats().drawCalls, 2 + 3);
    EXPECT_EQ(Backend().LastFrameStats().meshesDrawn, 6);
    // The scene is unchanged, so counters that were not reset between frames would now read 10.
    Step();
    EXPECT_EQ(Backend().LastFrameStats().drawCalls, 5) << "counted per frame";
}

TEST_F(SceneRender, LinesAreStripsInTheirColourTimesTheRenderers) {
    AddCamera(kBlue);
    auto& line = GetWorld().GetScene().CreateObject("Line").AddComponent<platform::LineRenderer>();
    const glm::vec3 points[] = {{-3.0f, 0.0f, 5.0f}, {3.0f, 0.0f, 5.0f}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 1.0f;
    line.startColor = line.endColor = {1.0f, 1.0f, 0.0f, 1.0f};
    // Yellow times cyan leaves only green: (1 * 0, 1 * 1, 0 * 1). Neither colour alone is green,
    // so the check in the middle fails if one of the two is ignored.
    line.color = {0.0f, 1.0f, 1.0f, 1.0f};
    Step();
    EXPECT_TRUE(Near(Centre(), {0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 3), kBlue));
}

TEST_F(SceneRender, ParticlesAreCameraFacingDiscs) {
    AddCamera(kBlue);
    platform::SceneObject& object = GetWorld().GetScene().CreateObject("Particles");
    object.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    // With no emission over time, no shape and no speed, the one particle from Emit stays at the
    // object's position, and its lifetime of 10 keeps it alive for the frame.
    particles.emission.rateOverTime = 0.0f;
    particles.shape.enabled = false;
    particles.main.startSpeed = 0.0f;
    particles.main.startSize = 2.0f;
    particles.main.startLifetime = 10.0f;
    particles.main.startColor = {0.0f, 1.0f, 0.0f, 1.0f};
    particles.Emit(1);
    Step();
    ASSERT_EQ(particles.ParticleCount(), 1u);
    EXPECT_TRUE(Near(Centre(), {0.0f, 1.0f, 0.0f, 1.0f}, 0.05f));
    EXPECT_TRUE(Near(Pixel(2, 2), kBlue));
}

}  // namespace
}  // namespace render_test
