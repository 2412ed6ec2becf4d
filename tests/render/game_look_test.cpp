// What a player relies on seeing, drawn by the real renderer: cool and lame people in their own
// colours, the crowd in the end view of a won and of a lost level, the bar's goal, the result's
// numbers and stars, and a landscape screen with nothing cut off.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The decoder is static, one copy per file that reads pictures.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "effects/figure_look.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/shader_registry.h"
#include "render_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

// Hue in degrees (0..360), or -1 for a colour too grey or too dark to have one.
float Hue(glm::vec4 c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high < 0.25f || high - low < 0.3f * high) return -1.0f;
    const float d = high - low;
    float h = high == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
              : high == c.g ? (c.b - c.r) / d + 2.0f
                            : (c.r - c.g) / d + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

bool IsGrey(glm::vec4 c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    return high > 0.15f && high - low < 0.08f;
}

using PeopleLook = RenderTest;

TEST_F(PeopleLook, ACoolAndALamePersonAreDrawnInTheirOwnColours) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::World& world = GetWorld();
    const auto material = std::make_shared<platform::Material>(world.Shaders().Find("Standard"));
    {
        platform::Scene::BuildScope build(world.GetScene());
        for (bool cool : {true, false}) {
            platform::SceneObject& body = world.GetScene().CreateObject(cool ? "Cool" : "Lame");
            body.GetTransform().SetPosition({cool ? -0.55f : 0.55f, -0.9f, 3.2f});
            body.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
            FigureStyle style;
            style.cool = cool;
            style.outfit = cool ? glm::vec3(1.0f, 0.2f, 0.6f) : glm::vec3(0.5f, 0.48f, 0.45f);
            style.trousers = cool ? glm::vec3(0.1f, 0.1f, 0.15f) : glm::vec3(0.4f, 0.4f, 0.42f);
            BuildFigure(body, style, material, {});
        }
    }
    Step(2);
    int pinkLeft = 0, pinkRight = 0, greyRight = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec4 c = Pixel(x, y);
            const float hue = Hue(c);
            const bool pink = hue > 300.0f && hue < 350.0f;
            (x < kWidth / 2 ? pinkLeft : pinkRight) += pink ? 1 : 0;
            greyRight += x >= kWidth / 2 && IsGrey(c) ? 1 : 0;
        }
    EXPECT_GT(pinkLeft, 60);
    EXPECT_EQ(pinkRight, 0);
    EXPECT_GT(greyRight, 60);
}

// A picture of the composed game from the game's own screenshot mode, read back as pixels from
// the top-left.
class GamePicture {
public:
    GamePicture(const std::string& arguments, const std::string& size) {
        const testing_support::TempDir temp;
        const std::filesystem::path png = temp.Path() / "picture.png";
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string environment =
            "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
        std::string output;
        status_ = testing_support::RunCommand(
            environment + CLUBDOOR_BINARY + " --screenshot " + png.string() + " " + arguments +
                " --size " + size + " --prefs " + (temp.Path() / "prefs.json").string(),
            output);
        output_ = output;
        int channels = 0;
        pixels_ = stbi_load(png.c_str(), &width_, &height_, &channels, 4);
    }
    ~GamePicture() { stbi_image_free(pixels_); }
    bool Ok() const { return status_ == 0 && pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Output() const { return output_; }
    glm::vec4 At(int x, int y) const {
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    /// Pixels matching `test` in the box of fractions [x0, x1) x [y0, y1) of the picture.
    int Count(float x0, float y0, float x1, float y1,
              const std::function<bool(glm::vec4)>& test) const {
        int count = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y)
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }

private:
    int status_ = -1;
    std::string output_;
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

bool Gold(glm::vec4 c) {
    const float hue = Hue(c);
    return hue > 38.0f && hue < 52.0f && c.r > 0.8f;
}
bool White(glm::vec4 c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
// The crowd's party colours (pink, cyan, purple, green), not the gold of the room's wall.
bool PartyColour(glm::vec4 c) {
    const float hue = Hue(c);
    return hue >= 0.0f && (hue > 90.0f || hue < 15.0f);
}

using GameLook = RenderTest;

TEST_F(GameLook, TheEndViewShowsTheCrowdAndTheResultOfAWonAndOfALostLevel) {
    const GamePicture won("--autoplay --force-level 1 --frames 1320", "270x480");
    const GamePicture lost("--autoplay=idle --force-level 1 --frames 1320", "270x480");
    ASSERT_TRUE(won.Ok()) << won.Output();
    ASSERT_TRUE(lost.Ok()) << lost.Output();
    ASSERT_NE(won.Output().find("outcome=win"), std::string::npos) << won.Output();
    ASSERT_NE(lost.Output().find("outcome=lose"), std::string::npos) << lost.Output();
    // The crowd stands in the middle of the club, above the result panel, in party colours
    // after a win; a lost level's picture has gone grey.
    EXPECT_GT(won.Count(0.3f, 0.33f, 0.7f, 0.5f, PartyColour), 150);
    EXPECT_LT(lost.Count(0.3f, 0.33f, 0.7f, 0.5f, PartyColour), 15);
    // The result: stars lit on a win, none on a loss; the score in white on the panel.
    EXPECT_GT(won.Count(0.25f, 0.58f, 0.75f, 0.68f, Gold), 100);
    EXPECT_LT(lost.Count(0.25f, 0.58f, 0.75f, 0.68f, Gold), 10);
    for (const GamePicture* picture : {&won, &lost})
        EXPECT_GT(picture->Count(0.35f, 0.7f, 0.65f, 0.78f, White), 40);
}

TEST_F(GameLook, TheClubRoomAndItsGuestsStayOutOfThePlayView) {
    // Well into the run, with guests gone in: the lower part of the view in front of the door
    // shows the street's red carpet, not the room behind the door or guests walking into it.
    for (const char* frames : {"420", "700"}) {
        const GamePicture play(std::string("--autoplay --force-level 1 --frames ") + frames,
                               "270x480");
        ASSERT_TRUE(play.Ok()) << play.Output();
        const int notCarpet = play.Count(0.2f, 0.85f, 0.8f, 1.0f, [](glm::vec4 c) {
            return !(c.r > 0.35f && c.g < 0.15f && c.b < 0.2f);
        });
        EXPECT_LT(notCarpet, 270 * 480 * 0.6f * 0.15f / 10) << "frame " << frames;
    }
}

TEST_F(GameLook, TheBarShowsItsGoalAndALandscapeScreenCutsNothingOff) {
    const GamePicture portrait("--autoplay --force-level 1 --frames 400", "270x480");
    ASSERT_TRUE(portrait.Ok()) << portrait.Output();
    // The gold marker across the bar at the win share, and the share's number right of it.
    EXPECT_GT(portrait.Count(0.55f, 0.09f, 0.62f, 0.16f, Gold), 8);
    EXPECT_GT(portrait.Count(0.79f, 0.1f, 0.98f, 0.15f, White), 8);

    const GamePicture landscape("--autoplay --force-level 1 --frames 400", "480x270");
    ASSERT_TRUE(landscape.Ok()) << landscape.Output();
    // The pause button's pink, top right, and the bar's marker, both inside the picture.
    EXPECT_GT(landscape.Count(0.9f, 0.0f, 1.0f, 0.15f,
                              [](glm::vec4 c) {
                                  const float hue = Hue(c);
                                  return hue > 310.0f && hue < 345.0f;
                              }),
              20);
    EXPECT_GT(landscape.Count(0.4f, 0.0f, 0.7f, 0.2f, Gold), 5);
    // The door's cyan sign stands clear of the bottom edge.
    auto cyan = [](glm::vec4 c) {
        const float hue = Hue(c);
        return hue > 170.0f && hue < 200.0f;
    };
    EXPECT_GT(landscape.Count(0.0f, 0.3f, 1.0f, 0.9f, cyan), 20);
    EXPECT_EQ(landscape.Count(0.0f, 0.97f, 1.0f, 1.0f, cyan), 0);

    const GamePicture result("--autoplay --force-level 1 --frames 1320", "480x270");
    ASSERT_TRUE(result.Ok()) << result.Output();
    // The whole panel shows: its stars, its numbers and its button above the bottom edge.
    EXPECT_GT(result.Count(0.35f, 0.3f, 0.65f, 0.9f, Gold), 30);
    EXPECT_EQ(result.Count(0.0f, 0.98f, 1.0f, 1.0f, White), 0);
}

// How a disc's edge is drawn: of rays from its centre, how many cross at least one pixel that
// blends the inside into what surrounds it (an aliased edge jumps from one to the other, in
// steps along the rows).
struct DiscEdge {
    float radius = 0.0f;
    int rays = 0;
    int blended = 0;
};

DiscEdge MeasureDiscEdge(const GamePicture& picture, float x0, float y0, float x1, float y1,
                         const std::function<bool(glm::vec4)>& inside) {
    DiscEdge edge;
    int left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
    glm::vec4 fill(0.0f);
    int count = 0;
    for (int y = static_cast<int>(y0 * picture.Height()); y < y1 * picture.Height(); ++y)
        for (int x = static_cast<int>(x0 * picture.Width()); x < x1 * picture.Width(); ++x)
            // Inside pixels with inside neighbours: not the blended edge of a text.
            if (x > 0 && y > 0 && inside(picture.At(x, y)) && inside(picture.At(x - 1, y)) &&
                inside(picture.At(x + 1, y)) && inside(picture.At(x, y - 1)) &&
                inside(picture.At(x, y + 1))) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                fill += picture.At(x, y);
                ++count;
            }
    if (count < 100) return edge;
    fill /= static_cast<float>(count);
    const glm::vec2 centre{0.5f * (left + right), 0.5f * (top + bottom)};
    edge.radius = 0.5f * static_cast<float>(right - left + 1) + 1.0f;
    for (int ray = 0; ray < 180; ++ray) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(ray) / 180.0f;
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        // Samples every half pixel from inside the edge to past it (the disc's dark rim).
        std::vector<glm::vec3> samples;
        for (float d = edge.radius - 3.0f; d <= edge.radius + 5.0f; d += 0.5f) {
            const glm::vec2 p = centre + direction * d;
            const long x = std::lround(p.x), y = std::lround(p.y);
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) break;
            samples.emplace_back(picture.At(static_cast<int>(x), static_cast<int>(y)));
        }
        // Left out: rays off the picture, or whose inside something else covers.
        if (samples.size() < 17 || glm::distance(samples.front(), glm::vec3(fill)) > 0.08f)
            continue;
        glm::vec3 outside = samples.front();
        for (const glm::vec3& sample : samples)
            if (glm::distance(sample, glm::vec3(fill)) > glm::distance(outside, glm::vec3(fill)))
                outside = sample;
        const glm::vec3 span = glm::vec3(fill) - outside;
        if (glm::dot(span, span) < 0.04f) continue;
        ++edge.rays;
        for (const glm::vec3& sample : samples) {
            const float t = glm::dot(sample - outside, span) / glm::dot(span, span);
            if (t > 0.05f && t < 0.95f) {
                ++edge.blended;
                break;
            }
        }
    }
    return edge;
}

TEST_F(GameLook, TheHudsDiscsHaveSmoothEdgesOnPhoneScreens) {
    auto pink = [](glm::vec4 c) {
        const float hue = Hue(c);
        return hue > 310.0f && hue < 345.0f && c.r > 0.85f;
    };

    for (const char* size : {"1080x2340", "1170x2532"}) {
        const GamePicture play("--autoplay=idle --force-level 1 --frames 400", size);
        ASSERT_TRUE(play.Ok()) << play.Output();
        // The bar's face, whatever its mood: the colour most of the corner shows, bar the dark.
        std::map<int, int> bins;
        play.Count(0.0f, 0.07f, 0.2f, 0.15f, [&bins](glm::vec4 c) {
            if (std::max({c.r, c.g, c.b}) > 0.3f)
                ++bins[static_cast<int>(c.r * 15.0f) * 256 + static_cast<int>(c.g * 15.0f) * 16 +
                       static_cast<int>(c.b * 15.0f)];
            return false;
        });
        glm::vec3 skin(0.0f);
        int most = 0;
        for (const auto& [bin, pixels] : bins)
            if (pixels > most) {
                most = pixels;
                skin = glm::vec3(bin / 256, bin / 16 % 16, bin % 16) / 15.0f + 1.0f / 30.0f;
            }
        auto face = [skin](glm::vec4 c) { return glm::distance(glm::vec3(c), skin) < 0.07f; };
        struct Disc {
            const char* name;
            DiscEdge edge;
        };
        const Disc discs[] = {
            {"pause button", MeasureDiscEdge(play, 0.75f, 0.0f, 1.0f, 0.12f, pink)},
            {"face", MeasureDiscEdge(play, 0.0f, 0.03f, 0.22f, 0.2f, face)},
        };
        for (const Disc& disc : discs) {
            SCOPED_TRACE(std::string(size) + " " + disc.name);
            // A disc a phone's thumb finds, of many pixels.
            EXPECT_GT(disc.edge.radius, 40.0f);
            ASSERT_GT(disc.edge.rays, 90);
            EXPECT_GT(disc.edge.blended, disc.edge.rays * 9 / 10)
                << disc.edge.blended << " of " << disc.edge.rays;
        }
    }
}

}  // namespace
}  // namespace render_test
