/*
 * Checks shaders, materials, renderers, meshes, textures, post passes and the draw registry
 * through values, records and lists, without comparing a drawn picture. Tests that need a scene
 * build their own TestWorld, add components to its objects and call Step to run frames, so nothing
 * carries over between them. In the post pass tests, Step leads to OnRenderImage on the camera's
 * passes, their Blit calls leave records in the render backend, and the test reads those once the
 * frame is over. The draw registry tests change the scene first and then read the lists, because a
 * read must reflect joins, leaves and moves made since the last one.
 */
#include "platform/render_backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_pass.h"
#include "platform/render/shader_registry.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace {

using platform::Material;
using platform::MeshRenderer;
using platform::RenderTexture;

// Lookup needs the whole name: "Hidden/FadeCamera" begins both registered names and still gives
// null. The registry already holds these built-in shaders when it is constructed.
TEST(ShaderRegistryTest, FindsShadersByName) {
    platform::ShaderRegistry registry;
    const platform::Shader* fade = registry.Find("Hidden/FadeCameraShader");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Name(), "Hidden/FadeCameraShader");
    EXPECT_NE(registry.Find("Hidden/FadeCameraTextureShader"), nullptr);
    EXPECT_EQ(registry.Find("Hidden/FadeCamera"), nullptr);
    EXPECT_EQ(registry.Find(""), nullptr);

    // Taken before the two Register calls for the same name, which together may add just one
    // entry.
    const std::size_t count = registry.Count();
    platform::Shader& character = registry.Register("Club/Character");
    character.defaults.SetFloat("_DiscoLevel", 0.0f);
    EXPECT_EQ(&registry.Register("Club/Character"), &character) << "registering again finds it";
    EXPECT_EQ(registry.Count(), count + 1);
    // Materials are built from pointers like this one, so adding a shader must not move those
    // already stored.
    EXPECT_EQ(registry.Find("Hidden/FadeCameraShader"), fade) << "pointers stay valid";
}

// A read tries the material's own value, then the shader's default, then a fallback that depends
// on the type: 0 for floats and ints, white for colours, null for textures. HasProperty tells a
// real default from that fallback.
TEST(MaterialTest, PropertiesFallBackToTheShaderThenToZero) {
    platform::ShaderRegistry registry;
    Material material(registry.Find("Hidden/FadeCameraShader"));
    EXPECT_EQ(material.GetFloat("_opacity"), 1.0f);             // shader default
    EXPECT_EQ(material.MainColor(), glm::vec4(0, 0, 0, 1));     // shader default
    EXPECT_EQ(material.GetFloat("_Unknown"), 0.0f);             // nothing
    EXPECT_EQ(material.GetColor("_Unknown"), glm::vec4(1.0f));  // white
    EXPECT_EQ(material.GetInt("_Mode"), 0);
    EXPECT_EQ(material.GetTexture("_MaskTex"), nullptr);
    EXPECT_TRUE(material.HasProperty("_opacity"));
    EXPECT_FALSE(material.HasProperty("_Unknown"));

    // The check below asks for a larger revision after the writes, not for a fixed step per write,
    // so callers should compare revisions and not count with them.
    const auto revision = material.Revision();
    material.SetFloat("_opacity", 0.25f);
    material.SetInt("_Mode", 3);
    material.SetMainColor({1, 0, 0, 1});
    auto mask = std::make_shared<platform::Texture2D>(2, 2);
    material.SetTexture("_MaskTex", mask);
    EXPECT_EQ(material.GetFloat("_opacity"), 0.25f);
    EXPECT_EQ(material.GetInt("_Mode"), 3);
    // SetMainColor stores under "_Color", so the main colour and the named property are one value.
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.GetTexture("_MaskTex"), mask);
    EXPECT_GT(material.Revision(), revision);
    // Defaults belong to the shader, which other materials may share. A write that reached them
    // would change each material that has not set the property itself.
    EXPECT_EQ(registry.Find("Hidden/FadeCameraShader")->defaults.FindFloat("_opacity")[0], 1.0f)
        << "the shader's defaults are untouched";
}

// GetMaterial gives a renderer its private copy and stores it in sharedMaterial, so edits made
// through it stay off the other renderers that use the original.
TEST(RendererTest, OwnMaterialIsACopyMadeOnFirstUse) {
    testing_support::TestWorld test;
    auto shared = std::make_shared<Material>(test.world.Shaders().Find("Standard"));
    shared->SetFloat("_DiscoLevel", 0.0f);
    auto& first = test.scene().CreateObject("first").AddComponent<MeshRenderer>();
    auto& second = test.scene().CreateObject("second").AddComponent<MeshRenderer>();
    first.sharedMaterial = shared;
    second.sharedMaterial = shared;
    EXPECT_FALSE(first.HasOwnMaterial());

    // This call makes the copy. Reading sharedMaterial directly does not, which is why
    // HasOwnMaterial was still false above.
    Material& own = first.GetMaterial();
    own.SetFloat("_DiscoLevel", 1.0f);
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(&first.GetMaterial(), &own) << "the copy is made once";
    EXPECT_EQ(first.sharedMaterial.get(), &own);
    EXPECT_EQ(shared->GetFloat("_DiscoLevel"), 0.0f);
    // The second renderer still points at the original object, which kept its 0 while the copy was
    // set to 1.
    EXPECT_EQ(second.sharedMaterial, shared);
    EXPECT_EQ(own.GetShader(), shared->GetShader());

    // Giving it another shared material again makes the next use copy that one.
    first.sharedMaterial = shared;
    EXPECT_FALSE(first.HasOwnMaterial());
    // Reading 0 and not 1 shows that a fresh copy of the shared material was made, and that the
    // edited copy from before was not brought back.
    EXPECT_EQ(first.GetMaterial().GetFloat("_DiscoLevel"), 0.0f);

    // Without any material, the own one starts empty.
    auto& bare = test.scene().CreateObject("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial().GetShader(), nullptr);
}

// Instance values belong to the renderer and win over the material when drawing. Many renderers
// can thus share one material and still differ, without the copy that GetMaterial would make.
TEST(RendererTest, InstanceValuesDrawOverTheSharedMaterialWithoutCopyingIt) {
    testing_support::TestWorld test;
    auto shared = std::make_shared<Material>(test.world.Shaders().Find("Standard"));
    shared->SetMainColor({0.5f, 1.0f, 1.0f, 1.0f});
    shared->SetFloat("_DiscoLevel", 0.25f);
    auto& renderer = test.scene().CreateObject("part").AddComponent<MeshRenderer>();
    renderer.sharedMaterial = shared;
    const int disco = platform::PropertyId("_DiscoLevel");
    // The name is put together at run time so that the id has to depend on its characters and not
    // on the address of a literal.
    EXPECT_EQ(disco, platform::PropertyId(std::string("_Disco") + "Level")) << "one id per name";
    EXPECT_NE(disco, platform::PropertyId("_Desaturate"));

    EXPECT_EQ(renderer.DrawnFloat(disco), 0.25f) << "the material's value until set";
    renderer.color = {0.5f, 0.5f, 1.0f, 1.0f};
    EXPECT_TRUE(renderer.SetInstanceFloat("_DiscoLevel", 1.0f));
    // Name and id lead to the same slot, so 0.75 replaces the 1.0 just set and takes no second
    // place. The capacity check further down relies on that.
    EXPECT_TRUE(renderer.SetInstanceFloat(disco, 0.75f)) << "the same slot by id";
    EXPECT_EQ(renderer.DrawnFloat(disco), 0.75f);
    // The renderer's colour multiplies the material's, channel by channel: red 0.5 * 0.5 = 0.25,
    // green 1.0 * 0.5 = 0.5, and blue and alpha 1.0 * 1.0 = 1.0.
    EXPECT_EQ(renderer.DrawnColor(), glm::vec4(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(shared->GetFloat("_DiscoLevel"), 0.25f);
    EXPECT_EQ(renderer.sharedMaterial, shared);
    EXPECT_FALSE(renderer.HasOwnMaterial());

    // A fixed number of values, kept in place: one more is refused and stores nothing.
    for (std::size_t i = 1; i < platform::InstanceValues::kMaxFloats; ++i)
        EXPECT_TRUE(renderer.SetInstanceFloat("_Extra" + std::to_string(i), 1.0f));
    // The loop starts at 1 because "_DiscoLevel" already holds a place. The kMaxFloats - 1 extra
    // names therefore fill the room exactly, and this is the first name without one.
    EXPECT_FALSE(renderer.SetInstanceFloat("_OneTooMany", 1.0f));
    // Reads the fallback 0 and not the refused 1.0, so a caller that ignores the false result
    // draws with the material's value.
    EXPECT_EQ(renderer.DrawnFloat(platform::PropertyId("_OneTooMany")), 0.0f);
    EXPECT_TRUE(renderer.SetInstanceFloat(disco, 0.5f)) << "a set one still changes";
    EXPECT_EQ(renderer.DrawnFloat(disco), 0.5f);
}

TEST(RendererTest, MaterialFloatTweenReachesItsTargetAndOutlivesNothing) {
    testing_support::TestWorld test;
    auto& renderer = test.scene().CreateObject("item").AddComponent<MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<Material>(test.world.Shaders().Find("Standard"));
    int completed = 0;
    // The tween runs from the current value, 0, to 1 in half a second. Linear easing makes the
    // halfway value easy to predict.
    platform::TweenMaterialFloat(renderer, renderer.GetMaterial(), "_Desaturate", 1.0f, 0.5f)
        .SetEase(platform::Ease::Linear)
        .OnComplete([&] { ++completed; });
    // Fifteen steps of a sixtieth of a second are 0.25 s, half the duration, so the value should
    // be near 0.5.
    test.Step(15);
    EXPECT_NEAR(renderer.GetMaterial().GetFloat("_Desaturate"), 0.5f, 1e-3f);
    // Brings the total to 31 steps, one more than the 30 that half a second needs, so rounding in
    // the summed time cannot leave the tween unfinished. The end value must then be exactly 1, and
    // the callback must have run once.
    test.Step(16);
    EXPECT_EQ(renderer.GetMaterial().GetFloat("_Desaturate"), 1.0f);
    EXPECT_EQ(completed, 1);

    // The tween's owner outlives the material: the tween stops writing when it goes.
    auto& owner = test.scene().CreateObject("owner").AddComponent<MeshRenderer>();
    auto& doomed = test.scene().CreateObject("doomed").AddComponent<MeshRenderer>();
    // The first argument ties the tween to `owner`, while the material it writes belongs to
    // `doomed`. That material goes after 5 of the 60 steps, so the owner being alive is not enough
    // to keep writing.
    platform::TweenMaterialFloat(owner, doomed.GetMaterial(), "_Desaturate", 1.0f, 1.0f);
    test.Step(5);
    test.scene().Destroy(doomed.GetObject());
    test.Step(60);
    EXPECT_EQ(test.world.Tweens().ActiveCount(), 0u);
}

// SetPositions takes the count from the array, and SetPositionCount then cuts it to 2 points,
// which leaves index 1 as the last valid one for SetPosition.
TEST(LineRendererTest, KeepsItsPoints) {
    testing_support::TestWorld test;
    auto& line = test.scene().CreateObject("arc").AddComponent<platform::LineRenderer>();
    const glm::vec3 points[] = {{0, 0, 0}, {0, 1, 2}, {0, 0, 4}};
    line.SetPositions(points);
    ASSERT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 1, 2));
    line.SetPositionCount(2);
    EXPECT_EQ(line.PositionCount(), 2);
    line.SetPosition(1, {1, 1, 1});
    EXPECT_EQ(line.GetPosition(1), glm::vec3(1, 1, 1));
    line.SetEnabled(false);
    EXPECT_FALSE(line.Enabled());
}

TEST(MeshTest, BoxFacesOutwardsWithConsistentWinding) {
    const auto box = platform::Mesh::Box({2, 4, 6});
    // Each of the 6 faces has its own 4 corners, 24 in all, because a corner shared between faces
    // could not carry a different normal for each. Two triangles a face give 12.
    EXPECT_EQ(box->VertexCount(), 24u);
    EXPECT_EQ(box->TriangleCount(), 12u);
    // The argument is the full size, centred on the origin, so {2, 4, 6} reaches from -1 to 1, -2
    // to 2 and -3 to 3.
    EXPECT_EQ(box->BoundsMin(), glm::vec3(-1, -2, -3));
    EXPECT_EQ(box->BoundsMax(), glm::vec3(1, 2, 3));
    for (std::size_t t = 0; t < box->indices.size(); t += 3) {
        const glm::vec3 a = box->positions[box->indices[t]];
        const glm::vec3 b = box->positions[box->indices[t + 1]];
        const glm::vec3 c = box->positions[box->indices[t + 2]];
        // The first corner's normal stands for the whole triangle, which works because a face is
        // flat. The cross product below takes c - a before b - a, and swapping the two would flip
        // its sign and reverse the test.
        const glm::vec3 normal = box->normals[box->indices[t]];
        // Counter-clockwise seen from the front in this left-handed world.
        EXPECT_GT(glm::dot(glm::cross(c - a, b - a), normal), 0.0f) << "triangle " << t / 3;
        // Works because the box is centred on the origin: on the face at x = 1 the triangle's
        // middle also has x = 1, and its product with the normal (1, 0, 0) is 1. An inward normal
        // would give -1.
        EXPECT_GT(glm::dot((a + b + c) / 3.0f, normal), 0.0f) << "normal points outwards";
    }
    // Works on a copy, so the normals of the box itself stay as they were built.
    platform::Mesh copy = *box;
    copy.RecalculateNormals();
    EXPECT_EQ(copy.normals.size(), copy.positions.size());
    const auto quad = platform::Mesh::Quad({1, 1});
    // Normals are derived again from the triangles, so the result also checks the quad's winding:
    // it has to face towards negative z.
    quad->RecalculateNormals();
    for (const glm::vec3& n : quad->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(TextureTest, PixelsRoundTripAndStartTransparent) {
    platform::Texture2D dot(1, 1);
    EXPECT_EQ(dot.GetPixel(0, 0), glm::vec4(0.0f));
    const auto revision = dot.Revision();
    dot.SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(dot.GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_GT(dot.Revision(), revision);
    dot.SetPixel(5, 5, {0, 1, 0, 1});  // out of range: ignored
    // The single pixel is still red, so the write at (5, 5) was dropped and not clamped to (0, 0)
    // as the read is. Reads and writes treat out of range positions differently.
    EXPECT_EQ(dot.GetPixel(5, 5), glm::vec4(1, 0, 0, 1)) << "reads clamp to the edge";
    // Four values a pixel: 1 * 1 * 4 = 4. The 2 by 1 texture in the next test has 8 by the same
    // rule.
    EXPECT_EQ(dot.Pixels().size(), 4u);
}

TEST(TextureTest, APaintedTextureIsPaintedOnceOnFirstReadOrWrite) {
    int paints = 0;
    // The painter calls SetPixel on the texture being painted, and a write is itself a trigger for
    // painting. That inner write must not start the painter again, or it would never end.
    const auto painter = [&paints](platform::Texture2D& picture) {
        ++paints;
        picture.SetPixel(0, 0, {0, 0, 1, 1});
    };
    // Being const, this texture can be painted by reads alone, so the painting has to happen
    // behind a const interface.
    const platform::Texture2D read(2, 1, painter);
    const auto revision = read.Revision();
    // Asking for the revision above did not paint, so code that checks for changes does not force
    // the work.
    EXPECT_EQ(paints, 0) << "nothing painted until someone looks";
    EXPECT_EQ(read.Width(), 2);
    EXPECT_EQ(read.Pixels().size(), 8u);
    EXPECT_EQ(read.GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(read.GetPixel(1, 0), glm::vec4(0.0f));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(read.Revision(), revision) << "a deferred paint is not a change to upload again";

    // A write first paints, so the painting cannot overwrite it later.
    platform::Texture2D written(2, 1, painter);
    // Paints blue at (0, 0) first and then writes red at (1, 0), so both pixels survive.
    written.SetPixel(1, 0, {1, 0, 0, 1});
    EXPECT_EQ(written.GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(written.GetPixel(1, 0), glm::vec4(1, 0, 0, 1));
    // The counter is shared by both textures: one paint each makes 2.
    EXPECT_EQ(paints, 2);
}

// A pass that copies, or draws through a material with a given "_opacity".
struct TestPass : platform::PostPass {
    // Null selects the plain copy, and a set material selects the blit through it. Tests switch
    // between the two from one frame to the next.
    std::shared_ptr<Material> material;
    float opacity = 1.0f;
    // Kept to compare identity after the frame. The pass does not own these pictures and does not
    // read through the pointers.
    const RenderTexture* sawSource = nullptr;
    const RenderTexture* sawDestination = nullptr;
    void OnRenderImage(platform::RenderBackend& renderer,
                       const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        sawSource = source.get();
        sawDestination = destination.get();
        if (!material) {
            renderer.Blit(source, destination);
            return;
        }
        // Set before the blit, because the blit's record takes the material's values at that
        // moment.
        material->SetFloat("_opacity", opacity);
        renderer.Blit(source, destination, *material);
    }
};

class PostPassTest : public ::testing::Test {
protected:
    // Must stay the first member: the two references below are initialised from it, in order of
    // declaration.
    testing_support::TestWorld test;
    platform::SceneObject& cameraObject = test.scene().CreateObject("Main Camera");
    platform::RenderBackend& renderer = test.world.Renderer();

    // A frame needs a tagged object with a camera before passes can run. Tests add their passes to
    // this same object.
    void SetUp() override {
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<platform::Camera>();
    }
    std::shared_ptr<Material> FadeMaterial() {
        return std::make_shared<Material>(test.world.Shaders().Find("Hidden/FadeCameraShader"));
    }
};

// With no pass the camera's picture is not copied to the screen as a blit, yet the frame is still
// counted.
TEST_F(PostPassTest, WithoutPassesNothingIsRecorded) {
    test.Step();
    EXPECT_TRUE(renderer.LastFrameHadCamera());
    EXPECT_TRUE(renderer.Blits().empty());
    EXPECT_EQ(renderer.FrameCount(), 1u);
}

TEST_F(PostPassTest, CopyAndMaterialPathsAreRecordedAsDrawn) {
    auto& pass = cameraObject.AddComponent<TestPass>();
    test.Step();
    ASSERT_EQ(renderer.Blits().size(), 1u);
    // Refers into the backend's list, which the next Step fills anew, so it is not read after
    // that.
    const platform::BlitRecord& copy = renderer.Blits()[0];
    EXPECT_FALSE(copy.throughMaterial);
    EXPECT_EQ(copy.source, renderer.CameraTarget().get());
    EXPECT_EQ(copy.destination, renderer.ScreenTarget().get());
    EXPECT_TRUE(renderer.ScreenTarget()->IsScreen());
    EXPECT_EQ(renderer.ScreenTarget()->Width(), 540);

    pass.material = FadeMaterial();
    pass.opacity = 0.0f;
    test.Step();
    // One record and not two: the list holds the blits of the latest frame and does not grow from
    // frame to frame.
    ASSERT_EQ(renderer.Blits().size(), 1u);
    const platform::BlitRecord& drawn = renderer.Blits()[0];
    EXPECT_TRUE(drawn.throughMaterial);
    EXPECT_EQ(drawn.material.GetFloat("_opacity"), 0.0f);
    EXPECT_EQ(drawn.material.GetShader()->Name(), "Hidden/FadeCameraShader");
    EXPECT_EQ(drawn.material.MainTexture().get(), renderer.CameraTarget().get())
        << "the source is the material's main texture";

    // The record keeps the values of that frame, whatever happens to the material later.
    pass.material->SetFloat("_opacity", 0.7f);
    EXPECT_EQ(renderer.Blits()[0].material.GetFloat("_opacity"), 0.0f);

    // A disabled pass is left out altogether, and the frame looks as if the camera had none.
    pass.SetEnabled(false);
    test.Step();
    EXPECT_TRUE(renderer.Blits().empty());
}

// Passes run in the order they were added. The first reads the camera's picture, each later one
// reads what the one before it wrote, and the last writes to the screen, so three passes make
// three blits.
TEST_F(PostPassTest, PassesChainIntoEachOtherAndTheLastDrawsTheScreen) {
    auto& first = cameraObject.AddComponent<TestPass>();
    auto& second = cameraObject.AddComponent<TestPass>();
    auto& third = cameraObject.AddComponent<TestPass>();
    // Giving a material to the middle pass alone lets the record at index 1 be told from its
    // neighbours.
    second.material = FadeMaterial();
    test.Step();
    ASSERT_EQ(renderer.Blits().size(), 3u);
    EXPECT_EQ(first.sawSource, renderer.CameraTarget().get());
    EXPECT_EQ(second.sawSource, first.sawDestination);
    EXPECT_EQ(third.sawSource, second.sawDestination);
    // The second pass reads the first one's output while drawing, so it needs another picture to
    // write to.
    EXPECT_NE(first.sawDestination, second.sawDestination);
    EXPECT_EQ(third.sawDestination, renderer.ScreenTarget().get());
    EXPECT_TRUE(renderer.Blits()[1].throughMaterial);
}

TEST_F(PostPassTest, PicturesFollowTheScreenSize) {
    cameraObject.AddComponent<TestPass>();
    // The new size is picked up by the frame that follows, so the pictures are checked after Step.
    test.world.GetInput().SetScreenSize(300, 200);
    test.Step();
    EXPECT_EQ(renderer.CameraTarget()->Width(), 300);
    EXPECT_EQ(renderer.ScreenTarget()->Height(), 200);
}

// The order is depth first: an object's own renderers, then its children, then the next root. An
// inactive object drops out whole, while a disabled component drops out alone, so `other` loses
// its mesh renderer but keeps its line renderer.
TEST(RenderBackendTest, CollectsTheVisibleRenderersInHierarchyOrder) {
    testing_support::TestWorld test;
    auto& root = test.scene().CreateObject("root");
    auto& rootMesh = root.AddComponent<MeshRenderer>();
    auto& child = test.scene().CreateObject("child", &root.GetTransform());
    auto& line = child.AddComponent<platform::LineRenderer>();
    auto& hidden = test.scene().CreateObject("hidden", &root.GetTransform());
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    auto& other = test.scene().CreateObject("other");
    other.AddComponent<MeshRenderer>().SetEnabled(false);
    auto& otherLine = other.AddComponent<platform::LineRenderer>();

    std::vector<platform::Renderer*> found;
    platform::RenderBackend::CollectRenderers(test.scene(), found);
    EXPECT_EQ(found, (std::vector<platform::Renderer*>{&rootMesh, &line, &otherLine}));
}

// What the scene pass would draw now, in the registry's order.
std::vector<platform::Renderer*> RegisteredRenderers(testing_support::TestWorld& test) {
    // The span looks into the registry's own storage, which later changes to the scene may
    // rewrite, so the pointers are copied out.
    auto span = test.world.Draws().Renderers();
    return {span.begin(), span.end()};
}

// The registry's order is the hierarchy's whatever order the renderers joined in, and follows
// a re-parenting or a sibling move that tells it nothing.
TEST(DrawRegistryTest, RenderersAreInHierarchyOrderNotJoiningOrder) {
    testing_support::TestWorld test;
    auto& first = test.scene().CreateObject("first");
    auto& second = test.scene().CreateObject("second");
    // Joins first but belongs last. The renderers below also join against the hierarchy, the
    // children's before the parent's, so a list kept in joining order would fail.
    auto& late = second.AddComponent<MeshRenderer>();
    auto& a = test.scene().CreateObject("a", &first.GetTransform());
    auto& b = test.scene().CreateObject("b", &first.GetTransform());
    auto& underB = b.AddComponent<MeshRenderer>();
    auto& underA = a.AddComponent<MeshRenderer>();
    auto& onFirst = first.AddComponent<MeshRenderer>();
    auto& secondOnFirst = first.AddComponent<platform::LineRenderer>();
    auto order = [&] { return RegisteredRenderers(test); };
    EXPECT_EQ(order(), (std::vector<platform::Renderer*>{&onFirst, &secondOnFirst, &underA, &underB,
                                                         &late}));

    // Moves b ahead of a without a word to the registry, so the next read has to notice and put
    // underB before underA.
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<platform::Renderer*>{&onFirst, &secondOnFirst, &underB, &underA,
                                                         &late}));
    // The object a becomes a child of `second`, and a parent's renderer comes before its
    // children's, so underA now follows `late`.
    a.GetTransform().SetParent(&second.GetTransform());
    EXPECT_EQ(order(), (std::vector<platform::Renderer*>{&onFirst, &secondOnFirst, &underB, &late,
                                                         &underA}));
}

TEST(DrawRegistryTest, MembersLeaveWhenDisabledDeactivatedOrDestroyedAndComeBackInPlace) {
    testing_support::TestWorld test;
    auto& root = test.scene().CreateObject("root");
    auto& left = test.scene().CreateObject("left", &root.GetTransform());
    auto& middle = test.scene().CreateObject("middle", &root.GetTransform());
    auto& right = test.scene().CreateObject("right", &root.GetTransform());
    auto& leftMesh = left.AddComponent<MeshRenderer>();
    auto& middleMesh = middle.AddComponent<MeshRenderer>();
    auto& rightMesh = right.AddComponent<MeshRenderer>();
    auto& leftSystem = left.AddComponent<platform::ParticleSystem>();
    auto& rightSystem = right.AddComponent<platform::ParticleSystem>();
    auto renderers = [&] { return RegisteredRenderers(test); };
    auto systems = [&] {
        auto span = test.world.Draws().ParticleSystems();
        return std::vector<platform::ParticleSystem*>(span.begin(), span.end());
    };
    EXPECT_EQ(systems(), (std::vector<platform::ParticleSystem*>{&leftSystem, &rightSystem}));

    // Two ways of leaving: this takes out one component, while deactivating `left` takes out its
    // mesh and its particle system together.
    middleMesh.SetEnabled(false);
    left.SetActive(false);
    EXPECT_EQ(renderers(), (std::vector<platform::Renderer*>{&rightMesh}));
    EXPECT_EQ(systems(), (std::vector<platform::ParticleSystem*>{&rightSystem}));
    // Both meshes rejoin after rightMesh, which never left, and still have to be listed before it.
    left.SetActive(true);
    middleMesh.SetEnabled(true);
    EXPECT_EQ(renderers(), (std::vector<platform::Renderer*>{&leftMesh, &middleMesh, &rightMesh}));
    EXPECT_EQ(systems(), (std::vector<platform::ParticleSystem*>{&leftSystem, &rightSystem}));

    test.scene().DestroyImmediate(middle);
    test.scene().Destroy(right);
    // Lets the frame run before the lists are read, so that both kinds of destruction have taken
    // effect.
    test.Step();
    EXPECT_EQ(renderers(), (std::vector<platform::Renderer*>{&leftMesh}));
    EXPECT_EQ(systems(), (std::vector<platform::ParticleSystem*>{&leftSystem}));
}

// A headless run never reads the lists: the slots that members leave are reused when an
// addition finds a list full, and a read afterwards still has exactly the members, in order.
TEST(DrawRegistryTest, UnreadListsReuseTheSlotsOfThoseThatLeft) {
    testing_support::TestWorld test;
    auto& root = test.scene().CreateObject("root");
    std::vector<platform::SceneObject*> parts;
    std::vector<platform::Renderer*> meshes;
    for (int i = 0; i < 40; ++i) {
        parts.push_back(&test.scene().CreateObject("part", &root.GetTransform()));
        meshes.push_back(&parts.back()->AddComponent<MeshRenderer>());
    }
    // Thousands of leaves and joins, more than any list's room, with no read in between.
    for (int round = 0; round < 200; ++round)
        for (int i = round % 3; i < 40; i += 3) {
            // Off and on again at once makes the renderer leave and rejoin. The loops do this 2667
            // times for 40 renderers, so slots that were never reused would pile up.
            parts[static_cast<std::size_t>(i)]->SetActive(false);
            parts[static_cast<std::size_t>(i)]->SetActive(true);
        }
    // Leaves with no rejoin, so that the first read finds gaps: the even parts go and the 20 odd
    // ones remain, in the order they were created.
    for (int i = 0; i < 40; i += 2) parts[static_cast<std::size_t>(i)]->SetActive(false);

    std::vector<platform::Renderer*> expected;
    for (std::size_t i = 1; i < meshes.size(); i += 2) expected.push_back(meshes[i]);
    EXPECT_EQ(RegisteredRenderers(test), expected);
}

// A parked renderer is out of the frame's slots until unparked, and leaves for good when it
// is disabled meanwhile: enabling it again does not bring the parking back.
TEST(DrawRegistryTest, ParkedRenderersLeaveTheSlotsUntilUnparked) {
    testing_support::TestWorld test;
    auto& object = test.scene().CreateObject("body");
    auto& mesh = object.AddComponent<MeshRenderer>();
    // RendererSlots can contain null where a renderer has left, so readers have to skip those.
    auto slots = [&] {
        std::vector<platform::Renderer*> found;
        for (platform::Renderer* renderer : test.world.Draws().RendererSlots())
            if (renderer) found.push_back(renderer);
        return found;
    };
    const std::vector<platform::Renderer*> justMesh{&mesh};
    platform::DrawRegistry& draws = test.world.Draws();
    draws.Park(mesh);
    EXPECT_TRUE(slots().empty());
    // Parking is a state and not a count: after two Park calls a single Unpark brings the renderer
    // back.
    draws.Park(mesh);
    draws.Unpark(mesh);
    EXPECT_EQ(slots(), justMesh);
    draws.Unpark(mesh);
    EXPECT_EQ(slots(), justMesh) << "unparked twice, in the slots once";

    // Disabling ends the parking, so the Unpark that follows finds nothing to restore and must not
    // put a disabled renderer into the slots. Enabling alone then brings it back.
    draws.Park(mesh);
    mesh.SetEnabled(false);
    draws.Unpark(mesh);
    EXPECT_TRUE(slots().empty()) << "a disabled renderer came back";
    mesh.SetEnabled(true);
    EXPECT_EQ(slots(), justMesh);
    object.SetActive(false);
    // Parking an inactive renderer has no effect. If it were remembered, the renderer would stay
    // out of the slots after its object became active again.
    draws.Park(mesh);
    object.SetActive(true);
    EXPECT_EQ(slots(), justMesh) << "an inactive renderer was parked";
}

// After the layout's reservation, renderers that park and come back (bodies asleep and woken)
// keep the list at its room: it is compacted, never grown, however often they return.
TEST(DrawRegistryTest, RoomForEveryRendererSurvivesParkingAndWakingWithoutGrowing) {
    testing_support::TestWorld test;
    auto& root = test.scene().CreateObject("root");
    std::vector<platform::Renderer*> meshes;
    // More than three quarters of the list's first room, so that a full list can lack holes.
    for (int i = 0; i < 1000; ++i)
        meshes.push_back(
            &test.scene().CreateObject("part", &root.GetTransform()).AddComponent<MeshRenderer>());
    platform::DrawRegistry& draws = test.world.Draws();
    // Called once all 1000 renderers have joined, and the capacity read next is the baseline that
    // must not change.
    draws.ReserveForRenderers();
    const std::size_t room = draws.RendererCapacity();
    for (int round = 0; round < 50; ++round)
        for (std::size_t i = static_cast<std::size_t>(round) % 7; i < meshes.size(); i += 7) {
            // Park leaves a hole and Unpark needs a slot. The loops make 7143 such pairs over 1000
            // renderers, spread across the list by the changing start, so the holes have to be
            // recovered.
            draws.Park(*meshes[i]);
            draws.Unpark(*meshes[i]);
        }
    EXPECT_EQ(draws.RendererCapacity(), room);
    std::size_t registered = 0;
    // Null slots are skipped, and the total must be 1000 again: a lower one means a renderer was
    // lost on its return, a higher one that it was entered twice.
    for (const platform::Renderer* renderer : draws.RendererSlots())
        registered += renderer != nullptr;
    EXPECT_EQ(registered, meshes.size());
}

// The world has no tagged camera here. The frame still counts, so FrameCount alone does not say
// whether something was drawn and LastFrameHadCamera has to be asked.
TEST(RenderBackendTest, AFrameWithoutAMainCameraStillRuns) {
    testing_support::TestWorld test;
    test.Step();
    EXPECT_FALSE(test.world.Renderer().LastFrameHadCamera());
    EXPECT_EQ(test.world.Renderer().FrameCount(), 1u);
}

}  // namespace
