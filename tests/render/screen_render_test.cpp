/*
 * Renders camera fades and HUD elements and compares chosen pixels with the expected colours.
 * Fades are components on the camera's object and work on its finished picture, while HUD elements
 * are children of a canvas. AddElement anchors them so that their position and size are plain
 * screen pixels in the same coordinates that Pixel reads. Changed fields show only after the next
 * Step, so the tests alternate between setting, stepping and sampling.
 */
#include <algorithm>

#include "effects/fade_camera.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_registry.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "render_fixture.h"
#include "shared/shared_variable.h"

namespace render_test {
namespace {

const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class ScreenRender : public RenderTest {
protected:
    platform::SceneObject& AddCanvas() {
        platform::SceneObject& object = GetWorld().GetScene().CreateObject("HUD");
        object.AddComponent<platform::Canvas>();
        return object;
    }
    // An element at screen pixels (x, y) from the bottom-left, of size (w, h).
    platform::SceneObject& AddElement(platform::SceneObject& canvas, glm::vec2 at, glm::vec2 size) {
        platform::SceneObject& object =
            GetWorld().GetScene().CreateObject("Element", &canvas.GetTransform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        // Both anchors and the pivot sit in the bottom-left corner, which makes anchoredPosition
        // the element's own lower-left corner. As the anchors coincide, sizeDelta is the full size
        // and not an addition to a stretched span.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return object;
    }
};

TEST_F(ScreenRender, FadeAtOpacityZeroIsTheFadeColourEverywhere) {
    platform::Camera& camera = AddCamera(kBlue);
    auto& fader = camera.GetObject().AddComponent<FadeCamera>();
    fader.color = {1.0f, 0.5f, 0.0f, 1.0f};
    // Something in the picture, which the fade must cover too.
    auto& box = GetWorld().GetScene().CreateObject("Box").AddComponent<platform::MeshRenderer>();
    box.mesh = platform::Mesh::Box(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    box.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    fader.FadeOut(0.0f);
    Step(2);
    // Opacity is that of the picture, not of the cover: at 0 nothing of the picture is left, at 1
    // it shows unchanged.
    ASSERT_EQ(fader.Opacity(), 0.0f);
    // A coarse grid over the whole screen is enough to find an uncovered area, and it also passes
    // over the box in the middle.
    for (int y = 0; y < kHeight; y += 9)
        for (int x = 0; x < kWidth; x += 7)
            ASSERT_TRUE(Near(Pixel(x, y), fader.color)) << "at " << x << "," << y;
}

TEST_F(ScreenRender, FadeMixesThePictureByItsOpacity) {
    // A pass drawing through the fade shader at a fixed opacity.
    struct FixedFade : platform::PostPass {
        float opacity = 0.5f;
        std::unique_ptr<platform::Material> material;
        void OnRenderImage(platform::RenderBackend& renderer,
                           const std::shared_ptr<platform::RenderTexture>& source,
                           const std::shared_ptr<platform::RenderTexture>& destination) override {
            // The values are written on every render, so a new opacity set between two Steps takes
            // effect in the next picture.
            material->SetMainColor({1.0f, 0.0f, 0.0f, 1.0f});
            material->SetFloat("_opacity", opacity);
            renderer.Blit(source, destination, *material);
        }
    };
    platform::Camera& camera = AddCamera(kBlue);
    auto& pass = camera.GetObject().AddComponent<FixedFade>();
    // OnRenderImage uses the material without checking it, so it has to be in place before the
    // first Step.
    pass.material =
        std::make_unique<platform::Material>(GetWorld().Shaders().Find("Hidden/FadeCameraShader"));
    for (const float opacity : {1.0f, 0.5f, 0.25f}) {
        pass.opacity = opacity;
        Step();
        // The result is opacity * blue + (1 - opacity) * red. At 0.25 that is (0.75, 0, 0.25).
        EXPECT_TRUE(Near(Centre(), {1.0f - opacity, 0.0f, opacity, 1.0f}, 0.03f)) << opacity;
    }
}

TEST_F(ScreenRender, MaskedFadeAtZeroCoversWithTheMaskColour) {
    platform::Camera& camera = AddCamera(kBlue);
    FadeCamera* fader = nullptr;
    // The fader keeps only a pointer to this variable. Being static, it outlives the test body and
    // so also the fixture's world, which is torn down afterwards.
    static ConstFloat fadeDuration{0.5f};
    {
        // The duration, the texture switch and the colour are all set before this scope closes, so
        // no Step meets a half-configured fader.
        platform::Scene::BuildScope scope(GetWorld().GetScene());
        fader = &camera.GetObject().AddComponent<FadeCamera>();
        fader->fadeDuration = &fadeDuration;
        fader->useTexture = true;
        fader->color = {0.0f, 1.0f, 0.0f, 1.0f};
    }
    Step();
    // Before FadeOut is called the picture must come through untouched.
    EXPECT_TRUE(Near(Centre(), kBlue));
    fader->FadeOut(0.0f);
    Step(2);
    EXPECT_TRUE(Near(Centre(), kGreen));
    EXPECT_TRUE(Near(Pixel(1, 1), kGreen));
}

TEST_F(ScreenRender, AHudImageShowsWhereItsRectTransformSays) {
    AddCamera(kBlue);
    platform::SceneObject& canvas = AddCanvas();
    auto& image =
        AddElement(canvas, {10.0f, 20.0f}, {30.0f, 40.0f}).AddComponent<platform::Image>();
    image.color = kGreen;
    Step();
    // The element covers x from 10 to 40 and y from 20 to 60. The first two samples lie two pixels
    // inside opposite corners, the next four two pixels outside each edge.
    EXPECT_TRUE(Near(Pixel(12, 22), kGreen));
    EXPECT_TRUE(Near(Pixel(38, 58), kGreen));
    EXPECT_TRUE(Near(Pixel(8, 40), kBlue));
    EXPECT_TRUE(Near(Pixel(42, 40), kBlue));
    EXPECT_TRUE(Near(Pixel(25, 62), kBlue));
    EXPECT_TRUE(Near(Pixel(25, 18), kBlue));

    // Filled halfway from the left, it covers the left half only.
    image.type = platform::ImageType::Filled;
    // Half of the width of 30 is 15, so the fill covers x from 10 to 25, and from 25 to 40 once
    // the origin is on the right. The samples at 15 and 35 fall on either side of that line.
    image.fillAmount = 0.5f;
    Step();
    EXPECT_TRUE(Near(Pixel(15, 40), kGreen));
    EXPECT_TRUE(Near(Pixel(35, 40), kBlue));
    // And from the right.
    image.fillOrigin = 1;
    Step();
    EXPECT_TRUE(Near(Pixel(15, 40), kBlue));
    EXPECT_TRUE(Near(Pixel(35, 40), kGreen));
}

TEST_F(ScreenRender, WithoutACameraTheScreenStartsBlackEveryFrame) {
    platform::Camera& camera = AddCamera(kBlue);
    Step();
    ASSERT_TRUE(Near(Centre(), kBlue));
    // The object is gone when this call returns, so the camera reference must not be used after
    // it. The blue frame checked before makes sure that a leftover picture would be noticed.
    GetWorld().GetScene().DestroyImmediate(camera.GetObject());
    Step();
    EXPECT_TRUE(Near(Centre(), {0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ScreenRender, SpritesAreTintedAndKeepTheirRowsBottomUp) {
    AddCamera(kBlue);
    // Bottom row white, top row transparent.
    auto texture = std::make_shared<platform::Texture2D>(2, 2);
    // Point filtering keeps the border between the two rows sharp; blending would mix white and
    // transparent around the samples.
    texture->filterMode = platform::FilterMode::Point;
    texture->SetPixel(0, 0, glm::vec4(1.0f));
    texture->SetPixel(1, 0, glm::vec4(1.0f));
    auto& image =
        AddElement(AddCanvas(), {20.0f, 20.0f}, {40.0f, 40.0f}).AddComponent<platform::Image>();
    image.sprite = platform::Sprite::Create("half", texture);
    image.color = {1.0f, 1.0f, 0.0f, 1.0f};
    Step();
    // The element spans y from 20 to 60 and the rows meet at 40, so 25 lies in the white row and
    // 55 in the transparent one. White times the yellow tint gives yellow.
    EXPECT_TRUE(Near(Pixel(40, 25), {1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(Pixel(40, 55), kBlue));
}

TEST_F(ScreenRender, APreservedAspectIsCentredInItsElement) {
    AddCamera(kBlue);
    // Twice as wide as high, in a square element: a band across its middle.
    auto texture = std::make_shared<platform::Texture2D>(2, 1);
    texture->SetPixel(0, 0, glm::vec4(1.0f));
    texture->SetPixel(1, 0, glm::vec4(1.0f));
    auto& image =
        AddElement(AddCanvas(), {20.0f, 20.0f}, {40.0f, 40.0f}).AddComponent<platform::Image>();
    image.sprite = platform::Sprite::Create("wide", texture);
    image.color = kGreen;
    image.preserveAspect = true;
    Step();
    // A 2:1 picture in a 40 x 40 element becomes 40 x 20, centred from y = 30 to 50. The sample at
    // (22, 33) shows that the band uses the full width, those at 25 and 55 that it stops above and
    // below.
    EXPECT_TRUE(Near(Pixel(40, 40), kGreen));
    EXPECT_TRUE(Near(Pixel(22, 33), kGreen));
    EXPECT_TRUE(Near(Pixel(40, 25), kBlue));
    EXPECT_TRUE(Near(Pixel(40, 55), kBlue));
    // Without it the picture stretches over the whole element.
    image.preserveAspect = false;
    Step();
    EXPECT_TRUE(Near(Pixel(40, 25), kGreen));
    EXPECT_TRUE(Near(Pixel(40, 55), kGreen));
}

TEST_F(ScreenRender, TextIsDrawnInsideItsLabel) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto& label =
        AddElement(AddCanvas(), {8.0f, 40.0f}, {80.0f, 40.0f}).AddComponent<platform::TextLabel>();
    label.text = "Hi";
    label.fontSize = 30.0f;
    label.color = glm::vec4(1.0f);
    Step();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // White text on black makes one channel enough, and the threshold leaves out the faint
            // edges of the glyphs.
            const bool lit = Pixel(x, y).g > 0.5f;
            // The label's rectangle is half open: x from 8 up to but not including 88, y from 40
            // up to but not including 80.
            const bool within = x >= 8 && x < 88 && y >= 40 && y < 80;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // Unchanged text is not made again.
    const auto uploads = Backend().UploadCount();
    Step(2);
    EXPECT_EQ(Backend().UploadCount(), uploads);
    label.text = "Ho";
    Step();
    // One changed letter costs one upload for the whole label, counted from the baseline taken
    // before the idle frames.
    EXPECT_EQ(Backend().UploadCount(), uploads + 1);
}

}  // namespace
}  // namespace render_test
