/*
 * Draws the program icon from one list of flat shapes and gives it out either as RGBA pixels or as
 * SVG text. Both outputs walk the same list from back to front, so a change to a shape or to the
 * order shows in both. The pixel path tests sample points against each shape and averages them,
 * while the SVG path scales the unit-square coordinates and leaves the smoothing to whatever
 * renders the document.
 */
#include "app/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include <glm/glm.hpp>

#include "effects/club_art.h"

namespace app {
namespace {

// A filled shape in the unit square (x right, y down): a convex polygon, or a rectangle with
// rounded corners when `radius` > 0.
struct Shape {
    // With a radius, points[0] must be the top-left corner and points[2] the bottom-right, as Rect
    // lays them out; the other two are not read.
    std::vector<glm::vec2> points;
    glm::vec4 color;
    float radius = 0.0f;
};

Shape Rect(float x0, float y0, float x1, float y1, const glm::vec4& color, float radius = 0.0f) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color, radius};
}

// Back to front: the night, the carpet running away to the door, the door's posts and lintel,
// the neon sign with its cyan tube, and the door leaf standing open.
const std::vector<Shape>& Drawing() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> list;
        list.push_back(Rect(0.0f, 0.0f, 1.0f, 1.0f, club_art::kDarkPurple, 0.18f));
        list.push_back(
            {{{0.40f, 0.30f}, {0.60f, 0.30f}, {0.86f, 0.94f}, {0.14f, 0.94f}}, club_art::kVelvet});
        list.push_back(Rect(0.24f, 0.36f, 0.32f, 0.80f, club_art::kBrass, 0.03f));
        list.push_back(Rect(0.68f, 0.36f, 0.76f, 0.80f, club_art::kBrass, 0.03f));
        list.push_back(Rect(0.20f, 0.31f, 0.80f, 0.38f, club_art::kBrass, 0.03f));
        list.push_back(Rect(0.16f, 0.10f, 0.84f, 0.30f, club_art::kNeonPink, 0.04f));
        // Inset by 0.04 on every side, which leaves the pink beneath showing as a border.
        list.push_back(Rect(0.20f, 0.14f, 0.80f, 0.26f, club_art::kDarkPurple, 0.025f));
        list.push_back(Rect(0.27f, 0.185f, 0.73f, 0.215f, club_art::kNeonCyan, 0.015f));
        list.push_back({{{0.33f, 0.40f}, {0.45f, 0.44f}, {0.45f, 0.86f}, {0.33f, 0.82f}},
                        club_art::kVelvet * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)});
        return list;
    }();
    return shapes;
}

// For a rounded rectangle, the point is clamped to the rectangle shrunk by the radius and must lie
// within one radius of the result. With the backdrop's radius 0.18, the point (0.01, 0.01) clamps
// to (0.18, 0.18), about 0.24 away, so the corner is cut off there.
bool Inside(const Shape& shape, glm::vec2 p) {
    if (shape.radius > 0.0f) {
        const glm::vec2 low = shape.points[0], high = shape.points[2];
        const glm::vec2 inner = glm::clamp(p, low + shape.radius, high - shape.radius);
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y &&
               glm::length(p - inner) <= shape.radius;
    }
    // Convex, wound clockwise on screen: inside when on the right of every edge.
    const std::size_t n = shape.points.size();
    // The cross product is positive on the inner side because y runs down; a polygon listed the
    // other way round would reject its own interior. A point exactly on an edge gives 0 and counts
    // as inside.
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = shape.points[i], b = shape.points[(i + 1) % n];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) return false;
    }
    return true;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> IconPixels(int size) {
    if (size < 1 || size > 1024) return {};
    constexpr int kSamples = 4;  // per side of a pixel, for smooth edges
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);  // premultiplied
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / size,
                                      (y + (sy + 0.5f) / kSamples) / size};
                    glm::vec4 color(0.0f);
                    // The last shape that covers the sample wins, and its own alpha is ignored: a
                    // sample is either fully covered or empty.
                    for (const Shape& shape : Drawing())
                        if (Inside(shape, p)) color = {glm::vec3(shape.color), 1.0f};
                    sum += color;
                }
            sum /= static_cast<float>(kSamples * kSamples);
            // Empty samples added black, so dividing by the coverage restores the true colour.
            // With 4 of 16 samples covered, alpha is 0.25 (byte 64) and the colour sum, a quarter
            // strength, comes back to full; without this, edges would darken.
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = Byte(rgb.r);
            out[1] = Byte(rgb.g);
            out[2] = Byte(rgb.b);
            out[3] = Byte(sum.a);
        }
    return pixels;
}

std::string IconSvg() {
    constexpr float kUnits = 256.0f;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    char buffer[256];
    for (const Shape& shape : Drawing()) {
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", Byte(shape.color.r),
                      Byte(shape.color.g), Byte(shape.color.b));
        // Copied out because the buffer is written again below while the fill is still needed.
        const std::string fill = buffer;
        if (shape.radius > 0.0f) {
            const glm::vec2 low = shape.points[0] * kUnits, high = shape.points[2] * kUnits;
            std::snprintf(buffer, sizeof buffer,
                          "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" "
                          "fill=\"%s\"/>\n",
                          low.x, low.y, high.x - low.x, high.y - low.y, shape.radius * kUnits,
                          fill.c_str());
            svg += buffer;
        } else {
            svg += "  <polygon points=\"";
            for (std::size_t i = 0; i < shape.points.size(); ++i) {
                std::snprintf(buffer, sizeof buffer, "%s%g,%g", i ? " " : "",
                              shape.points[i].x * kUnits, shape.points[i].y * kUnits);
                svg += buffer;
            }
            svg += "\" fill=\"" + fill + "\"/>\n";
        }
    }
    return svg + "</svg>\n";
}

}  // namespace app
