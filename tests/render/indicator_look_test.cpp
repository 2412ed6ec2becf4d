// What a player with red-green colour blindness sees of the cool and lame markers over the
// track's people: drawn by the real renderer, then seen through a simulation of deuteranopia.
// The markers' green and red fall close together there, so their shapes must tell them apart.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "level_content/item.h"
#include "level_content/item_templates.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "render_fixture.h"
#include "shared/shared_variable.h"

namespace render_test {
namespace {

// Deuteranopia at severity 1.0 (Machado, Oliveira and Fernandes 2009), on linear RGB.
constexpr glm::mat3 kDeuteranopia{0.367322f,  0.280085f, -0.011820f,  // column r
                                  0.860646f,  0.672501f, 0.042940f,   // column g
                                  -0.227968f, 0.047413f, 0.968881f};  // column b

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToScreen(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 AsDeuteranope(glm::vec4 screen) {
    const glm::vec3 linear{ToLinear(screen.r), ToLinear(screen.g), ToLinear(screen.b)};
    const glm::vec3 seen = kDeuteranopia * linear;
    return {ToScreen(seen.r), ToScreen(seen.g), ToScreen(seen.b)};
}

// A marker's pixels (what is not the black background), cut to their bounding box.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> set;
    bool At(int x, int y) const { return set[static_cast<std::size_t>(y * width + x)]; }
    int Count() const { return static_cast<int>(std::count(set.begin(), set.end(), true)); }
    /// Pixels in the rows of the upper and of the lower quarter of the box (rows run
    /// bottom-up): an arrow's point is its narrower end.
    int UpperQuarter() const { return Rows(height - height / 4, height); }
    int LowerQuarter() const { return Rows(0, height / 4); }
    int Rows(int from, int to) const {
        int count = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < width; ++x) count += At(x, y) ? 1 : 0;
        return count;
    }
    /// The same shape upside down.
    Mask Flipped() const {
        Mask flipped = *this;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                flipped.set[static_cast<std::size_t>(y * width + x)] = At(x, height - 1 - y);
        return flipped;
    }
};

// Overlap over union of two masks laid on each other by their boxes' corners (scaled to the
// first's box), so only the shapes count, not where or how big they are.
float Overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool inA = a.At(x, y);
            const bool inB = b.At(x * b.width / a.width, y * b.height / a.height);
            both += inA && inB ? 1 : 0;
            either += inA || inB ? 1 : 0;
        }
    return static_cast<float>(both) / static_cast<float>(std::max(1, either));
}

using IndicatorLook = RenderTest;

TEST_F(IndicatorLook, CoolAndLameMarkersDifferByShapeUnderSimulatedDeuteranopia) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::World& world = GetWorld();
    ConstInt cool(2);
    ConstInt lame(-1);
    {
        platform::Scene::BuildScope build(world.GetScene());
        for (const bool isCool : {true, false}) {
            ItemDefinition definition;
            definition.kind = isCool ? ItemType::MaleCool1 : ItemType::MaleLame1;
            definition.coolness = isCool ? 2 : -1;
            definition.tag = "Character";
            definition.look.shape = "box";
            definition.look.size = glm::vec3(0.5f);
            const auto recipe = MakeItemTemplate(definition, nullptr, isCool ? cool : lame);
            platform::SceneObject& item = world.GetScene().Instantiate(*recipe);
            // Only the markers in the picture, each at eye height in its own half.
            const Item& component = *item.GetComponent<Item>();
            const float markerHeight = component.indicator->LocalPosition().y;
            item.GetTransform().SetPosition({isCool ? -0.2f : 0.2f, -markerHeight, 0.9f});
            for (int i = 0; i < item.GetTransform().ChildCount(); ++i) {
                platform::Transform& child = item.GetTransform().GetChild(i);
                if (&child != component.indicator.Get()) child.GetObject().SetActive(false);
            }
        }
    }
    Step(2);

    // The cool marker stands on the left of the picture, the lame one on the right.
    auto maskOf = [this](bool right) {
        int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
        const int from = right ? kWidth / 2 : 0, to = right ? kWidth : kWidth / 2;
        for (int y = 0; y < kHeight; ++y)
            for (int x = from; x < to; ++x)
                if (glm::length(AsDeuteranope(Pixel(x, y))) > 0.08f) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        Mask mask;
        if (x1 < x0) return mask;
        mask.width = x1 - x0 + 1, mask.height = y1 - y0 + 1;
        mask.set.resize(static_cast<std::size_t>(mask.width * mask.height));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                mask.set[static_cast<std::size_t>((y - y0) * mask.width + (x - x0))] =
                    glm::length(AsDeuteranope(Pixel(x, y))) > 0.08f;
            }
        return mask;
    };
    const Mask coolMask = maskOf(false);
    const Mask lameMask = maskOf(true);
    ASSERT_GT(coolMask.Count(), 60) << "the cool marker is in view";
    ASSERT_GT(lameMask.Count(), 60) << "the lame marker is in view";

    // Seen so, the two markers point opposite ways: up over a cool person, down over a lame
    // one. Laid on each other they differ; one is close to the other upside down.
    EXPECT_LT(coolMask.UpperQuarter() * 5, coolMask.LowerQuarter() * 4);
    EXPECT_LT(lameMask.LowerQuarter() * 5, lameMask.UpperQuarter() * 4);
    const float overlap = Overlap(coolMask, lameMask);
    EXPECT_LT(overlap, 0.8f);
    EXPECT_GT(Overlap(coolMask, lameMask.Flipped()), overlap);
}

}  // namespace
}  // namespace render_test
