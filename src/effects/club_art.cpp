/*
 * Composes its meshes from boxes, cylinders and ellipsoids collected in a local MeshShapes, each
 * part with its own vertex colour and placement, and Build turns the collection into a named mesh.
 * Neon lines, ropes and lettering go through Stroke, while ClubLetters and LettersWidth share the
 * letter proportions that keep the signs centred. Nothing here is kept between calls, so sharing a
 * mesh is up to the caller. Parts that lie on one another are mostly offset by small depths or
 * heights, so that their surfaces don't coincide and flicker.
 */
#include "effects/club_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "effects/mesh_shapes.h"
#include "platform/render/mesh.h"

namespace club_art {
namespace {

// A tube from `a` to `b` in the x-y plane at depth z (a rounded bar).
void Stroke(MeshShapes& shapes, glm::vec2 a, glm::vec2 b, float z, float thickness,
            const glm::vec4& color) {
    const glm::vec2 d = b - a;
    // The extra thickness takes the bar half a thickness past both points, so strokes that share
    // an end overlap into a filled corner: points 0.4 apart at thickness 0.06 give a bar 0.46
    // long.
    const float length = glm::length(d) + thickness;
    const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    const glm::vec2 mid = 0.5f * (a + b);
    // Roll turns +x towards +y for a positive angle in this left-handed world's Euler order.
    shapes.RoundedBox({length, thickness, thickness}, 0.5f * thickness, color,
                      MeshShapes::At({mid.x, mid.y, z}, {0.0f, 0.0f, angle}));
}

// "CLUB" in strokes, each letter `h` tall, laid left to right from `origin` (the viewer's left
// is -x for a camera looking along +z).
void ClubLetters(MeshShapes& shapes, glm::vec2 origin, float h, float z, float thickness,
                 const glm::vec4& color) {
    // Together these factors set a pitch of 0.92 h from letter to letter. LettersWidth repeats
    // them, so a change here must be made there too or the signs lose their centring.
    const float w = 0.62f * h;
    const float gap = 0.3f * h;
    // Maps a letter's own unit square to the plane, x scaled by the letter width and y by its
    // height. With h = 0.4 the pitch is 0.368, so letter 2 starts 0.736 to the right of `origin`.
    auto at = [&](int letter, float x, float y) {
        return origin + glm::vec2(letter * (w + gap) + x * w, y * h);
    };
    // C
    Stroke(shapes, at(0, 0, 0), at(0, 0, 1), z, thickness, color);
    Stroke(shapes, at(0, 0, 1), at(0, 1, 1), z, thickness, color);
    Stroke(shapes, at(0, 0, 0), at(0, 1, 0), z, thickness, color);
    // L
    Stroke(shapes, at(1, 0, 0), at(1, 0, 1), z, thickness, color);
    Stroke(shapes, at(1, 0, 0), at(1, 1, 0), z, thickness, color);
    // U
    Stroke(shapes, at(2, 0, 0), at(2, 0, 1), z, thickness, color);
    Stroke(shapes, at(2, 1, 0), at(2, 1, 1), z, thickness, color);
    Stroke(shapes, at(2, 0, 0), at(2, 1, 0), z, thickness, color);
    // B
    Stroke(shapes, at(3, 0, 0), at(3, 0, 1), z, thickness, color);
    Stroke(shapes, at(3, 0, 1), at(3, 0.8f, 1), z, thickness, color);
    // The waist ends at 0.9, between the upper bowl's side at 0.8 and the lower one's at 1. Stroke
    // thickness closes the remaining 0.1 w: at h = 0.4 that is 0.025, against 0.03 of overhang
    // from each stroke.
    Stroke(shapes, at(3, 0, 0.5f), at(3, 0.9f, 0.5f), z, thickness, color);
    Stroke(shapes, at(3, 0, 0), at(3, 1, 0), z, thickness, color);
    Stroke(shapes, at(3, 0.8f, 1), at(3, 0.8f, 0.5f), z, thickness, color);
    Stroke(shapes, at(3, 1, 0.5f), at(3, 1, 0), z, thickness, color);
}

// Four letters and three gaps, 3.38 h in all, measured between the centre lines of the outer
// strokes: 1.352 for h = 0.4. The strokes reach half a thickness further on either side.
float LettersWidth(float h) {
    return 4.0f * 0.62f * h + 3.0f * 0.3f * h;
}

}  // namespace

std::shared_ptr<platform::Mesh> DoorPost(float height) {
    return MeshShapes()
        .RoundedBox({0.34f, 0.14f, 0.34f}, 0.04f, kDarkPurple, MeshShapes::At({0.0f, 0.07f, 0.0f}))
        .RoundedBox({0.2f, height, 0.24f}, 0.06f, kBrass,
                    MeshShapes::At({0.0f, 0.5f * height, 0.0f}))
        .RoundedBox({0.24f, 0.06f, 0.28f}, 0.02f, kDarkPurple,
                    MeshShapes::At({0.0f, 0.35f * height, 0.0f}))
        .Build("DoorPost");
}

std::shared_ptr<platform::Mesh> DoorLintel(float width) {
    // The lintel overhangs the door by 0.25 at both ends: for a width of 2 it runs from x = -2.25
    // to 0.25. The brass trims are slightly longer and deeper again, which keeps them visible
    // outside the dark beam.
    const float span = width + 0.5f;
    return MeshShapes()
        .RoundedBox({span, 0.26f, 0.32f}, 0.06f, kDarkPurple,
                    MeshShapes::At({-0.5f * width, 0.13f, 0.0f}))
        .RoundedBox({span + 0.04f, 0.05f, 0.34f}, 0.02f, kBrass,
                    MeshShapes::At({-0.5f * width, 0.03f, 0.0f}))
        .RoundedBox({span + 0.04f, 0.05f, 0.34f}, 0.02f, kBrass,
                    MeshShapes::At({-0.5f * width, 0.24f, 0.0f}))
        .Build("DoorLintel");
}

std::shared_ptr<platform::Mesh> NeonSign(float width) {
    const float boardWidth = width + 0.7f;
    const float boardHeight = 0.75f;
    const float cx = -0.5f * width;
    // The board starts at 0.3 to clear the lintel, whose upper trim ends at 0.265.
    const float base = 0.3f;
    MeshShapes shapes;
    shapes.RoundedBox({boardWidth, boardHeight, 0.1f}, 0.05f, {0.07f, 0.02f, 0.1f, 1.0f},
                      MeshShapes::At({cx, base + 0.5f * boardHeight, 0.0f}));
    const float left = cx - 0.5f * boardWidth + 0.07f, right = cx + 0.5f * boardWidth - 0.07f;
    const float bottom = base + 0.07f, top = base + boardHeight - 0.07f;
    // The board's front face is at z = -0.05, so a border 0.04 thick centred here just touches it
    // and lies wholly in front. The thicker letters sink 0.01 into the board.
    const float z = -0.07f;
    Stroke(shapes, {left, bottom}, {right, bottom}, z, 0.04f, kNeonPink);
    Stroke(shapes, {left, top}, {right, top}, z, 0.04f, kNeonPink);
    Stroke(shapes, {left, bottom}, {left, top}, z, 0.04f, kNeonPink);
    Stroke(shapes, {right, bottom}, {right, top}, z, 0.04f, kNeonPink);
    // The letter height is fixed and doesn't follow `width`; below a door width of about 0.9 the
    // letters would reach the border.
    const float h = 0.4f;
    ClubLetters(shapes, {cx - 0.5f * LettersWidth(h), base + 0.5f * boardHeight - 0.5f * h}, h, z,
                0.06f, kNeonCyan);
    // Two struts hold the board above the lintel.
    for (float x : {cx - 0.35f * boardWidth, cx + 0.35f * boardWidth})
        shapes.RoundedBox({0.05f, base + 0.05f, 0.05f}, 0.02f, kChrome,
                          MeshShapes::At({x, 0.5f * base, 0.0f}));
    return shapes.Build("NeonSign");
}

std::shared_ptr<platform::Mesh> DoorLeaf(float width, float height) {
    // The slab is shifted by half its width so that its edge, not its middle, lies on x = 0;
    // turning the object about its origin then swings the leaf like a hinge.
    MeshShapes shapes;
    shapes.RoundedBox({width, height, 0.07f}, 0.03f, {0.45f, 0.05f, 0.12f, 1.0f},
                      MeshShapes::At({0.5f * width, 0.5f * height, 0.0f}));
    // Brass studs on the padding, in a diamond pattern, on both faces.
    for (int row = 1; row < 8; ++row)
        for (int column = 0; column < 3; ++column) {
            // Even rows put studs at 0.25, 0.5 and 0.75 of the width, odd rows an eighth further
            // at 0.375, 0.625 and 0.875, which makes the diamonds.
            const float x = width * (0.25f + 0.25f * column + (row % 2 ? 0.125f : 0.0f));
            // Drops a stud too close to the free edge. At width 1 the last one, at 0.875, stays;
            // at width 0.6 it would be at 0.525, past the limit of 0.52.
            if (x > width - 0.08f) continue;
            const float y = height * row / 8.0f;
            for (float z : {-0.04f, 0.04f})
                shapes.Ellipsoid(glm::vec3(0.025f), kBrass, MeshShapes::At({x, y, z}), 3, 5);
        }
    // The handle is 0.12 deep against the leaf's 0.07, so this one box shows on both faces.
    shapes.RoundedBox({0.05f, 0.22f, 0.12f}, 0.02f, kBrass,
                      MeshShapes::At({width - 0.1f, 0.5f * height, 0.0f}));
    return shapes.Build("DoorLeaf");
}

std::shared_ptr<platform::Mesh> StanchionRow(float length) {
    MeshShapes shapes;
    const int posts = 3;
    std::vector<float> xs;
    // Spreads the posts evenly with the outer ones 0.1 in from the ends: a length of 2 gives 0.1,
    // 1.0 and 1.9. Dividing by `posts - 1` needs at least two posts.
    for (int i = 0; i < posts; ++i) xs.push_back(0.1f + (length - 0.2f) * i / (posts - 1));
    // A low padded barrier keeps the line readable as a wall.
    shapes.RoundedBox({length, 0.32f, 0.16f}, 0.06f, kDarkPurple,
                      MeshShapes::At({0.5f * length, 0.16f, 0.0f}));
    for (float x : xs) {
        shapes.Cylinder(0.14f, 0.12f, 0.05f, kChrome, MeshShapes::At({x, 0.0f, 0.0f}))
            .Cylinder(0.045f, 0.045f, 1.0f, kChrome, MeshShapes::At({x, 0.0f, 0.0f}), 10)
            .Ellipsoid(glm::vec3(0.085f), kBrass, MeshShapes::At({x, 1.05f, 0.0f}));
    }
    // Ropes sag between neighbouring posts in a few straight pieces.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        constexpr int kPieces = 5;
        // 4u(1 - u) is 0 at both posts and 1 halfway, so the rope hangs from 0.95 along a
        // parabola. With five pieces the points k = 1 and 2 are at about 0.81 and 0.74, and the
        // middle piece is level. The cast keeps k / kPieces from being an integer division.
        auto point = [&](int k) {
            const float u = static_cast<float>(k) / kPieces;
            const float sag = 0.22f * 4.0f * u * (1.0f - u);
            return glm::vec2(xs[i] + (xs[i + 1] - xs[i]) * u, 0.95f - sag);
        };
        for (int k = 0; k < kPieces; ++k)
            Stroke(shapes, point(k), point(k + 1), 0.0f, 0.07f, kVelvet);
    }
    return shapes.Build("StanchionRow");
}

std::shared_ptr<platform::Mesh> Street(float carpetWidth, float width) {
    // Half widths, as both sides are built outwards from the centre line. With a carpet of 4 and a
    // width of 12 the right side has its gutter from 2 to 2.5, kerb to 2.75 and pavement to 6.
    const float c = 0.5f * carpetWidth;
    const float w = 0.5f * width;
    // Makes a box whose upper face is at `top` and whose underside is always at -0.1, so strips of
    // different heights share one base. The corner radius of 0 matters because the mesh gets
    // stretched along z, which would distort rounded ends.
    auto strip = [](MeshShapes& shapes, float x0, float x1, float top, const glm::vec4& color) {
        shapes.RoundedBox({x1 - x0, top + 0.1f, 1.0f}, 0.0f, color,
                          MeshShapes::At({0.5f * (x0 + x1), 0.5f * top - 0.05f, 0.5f}));
    };
    MeshShapes shapes;
    for (float side : {-1.0f, 1.0f}) {
        const float s = side;
        // Mirrors a range for the left side and swaps its ends, so that x0 stays below x1 and the
        // box width positive: (2, 2.5) becomes (-2.5, -2).
        auto span = [s](float a, float b) { return s < 0 ? glm::vec2(-b, -a) : glm::vec2(a, b); };
        // The gold lies inside the carpet's width, its top 0.005 above the carpet's at y = 0, so
        // the two don't share a surface.
        glm::vec2 edge = span(c - 0.12f, c);
        strip(shapes, edge.x, edge.y, 0.005f, {1.0f, 0.78f, 0.3f, 1.0f});
        glm::vec2 gutter = span(c, c + 0.5f);
        strip(shapes, gutter.x, gutter.y, -0.02f, {0.09f, 0.08f, 0.11f, 1.0f});
        glm::vec2 kerb = span(c + 0.5f, c + 0.75f);
        strip(shapes, kerb.x, kerb.y, 0.15f, {0.62f, 0.6f, 0.66f, 1.0f});
        // `width` must exceed `carpetWidth` by more than 1.5, or no room is left for the pavement
        // and its box gets a zero or negative width.
        glm::vec2 pavement = span(c + 0.75f, w);
        strip(shapes, pavement.x, pavement.y, 0.12f, {0.2f, 0.19f, 0.24f, 1.0f});
    }
    return shapes.Build("Street");
}

std::shared_ptr<platform::Mesh> Carpet(float width) {
    MeshShapes shapes;
    // White: the renderer's colour is the chapter's carpet.
    shapes.RoundedBox({width, 0.1f, 1.0f}, 0.0f, glm::vec4(1.0f),
                      MeshShapes::At({0.0f, -0.05f, 0.5f}));
    return shapes.Build("Carpet");
}

std::shared_ptr<platform::Mesh> CarpetChevrons(float length, float width, float spacing) {
    MeshShapes shapes;
    const glm::vec4 gold{0.85f, 0.55f, 0.2f, 1.0f};
    // 0.6 radians is the 34.4 degrees by which the arms are turned below, so the two numbers must
    // change together.
    const float arm = 0.5f * width / std::cos(0.6f);
    // Starts one spacing in and stops a unit before the end: length 10 with spacing 3 gives
    // chevrons at 3 and 6. `spacing` must be positive, since z advances by nothing else; a length
    // up to `spacing + 1` adds no chevrons.
    for (float z = spacing; z < length - 1.0f; z += spacing)
        for (float side : {-1.0f, 1.0f}) {
            // One arm of the chevron, from the middle back and out to the side.
            const float turn = side * 34.4f;
            // The bars span y = 0.001 to 0.011, just clear of the carpet's top at 0.
            shapes.RoundedBox(
                {0.16f, 0.01f, arm}, 0.0f, gold,
                MeshShapes::At({side * 0.25f * width, 0.006f, z - 0.25f * width * 0.68f},
                               {0.0f, turn, 0.0f}));
        }
    return shapes.Build("CarpetChevrons");
}

std::shared_ptr<platform::Mesh> ClubBackWallPanels(float width, float height) {
    MeshShapes shapes;
    // Lighter seams between tall panels, so the wall has a scale: the renderer's colour is the
    // seams', the panels a shade darker.
    shapes.RoundedBox({width, height, 0.5f}, 0.05f, {0.65f, 0.65f, 0.65f, 1.0f},
                      MeshShapes::At({0.0f, 0.5f * height, 0.25f}));
    // Seams stand every 1.5 from the left edge, and none comes within 0.5 of the right edge, which
    // avoids a sliver of a panel there. A width of 6 gives seams at -1.5, 0 and 1.5.
    for (float x = -0.5f * width + 1.5f; x < 0.5f * width - 0.5f; x += 1.5f)
        shapes.RoundedBox({0.1f, height - 0.2f, 0.06f}, 0.02f, glm::vec4(1.0f),
                          MeshShapes::At({x, 0.5f * height, -0.02f}));
    return shapes.Build("ClubBackWallPanels");
}

std::shared_ptr<platform::Mesh> ClubBackWall(float width, float /*height*/) {
    // Depth is layered towards the viewer: the counter reaches from the wall at z = 0 to -0.9 and
    // the booth from -0.7 to -1.9, overlapping it. Each neon rim is centred 0.02 beyond its front
    // face, so half-sunk tubes show along the edge.
    MeshShapes shapes;
    // A bar counter along the wall and a DJ booth in the middle, lit by a neon rim.
    shapes.RoundedBox({width - 2.0f, 1.1f, 0.9f}, 0.08f, kDarkPurple,
                      MeshShapes::At({0.0f, 0.55f, -0.45f}));
    shapes.RoundedBox({width - 2.0f, 0.06f, 0.06f}, 0.02f, kNeonCyan,
                      MeshShapes::At({0.0f, 1.08f, -0.92f}));
    shapes.RoundedBox({3.0f, 1.5f, 1.2f}, 0.1f, {0.08f, 0.03f, 0.1f, 1.0f},
                      MeshShapes::At({0.0f, 0.75f, -1.3f}));
    shapes.RoundedBox({3.04f, 0.08f, 0.08f}, 0.03f, kNeonPink,
                      MeshShapes::At({0.0f, 1.45f, -1.92f}));
    for (float x : {-0.7f, 0.7f})
        shapes.Cylinder(0.35f, 0.35f, 0.06f, kChrome, MeshShapes::At({x, 1.5f, -1.3f}), 18);
    // The sign over the booth, on a board of its own.
    const float h = 1.3f;
    // The board and border are sized from the lettering, so changing `h` resizes them too. The
    // centre height of 4.4 is fixed: at h = 1.3 the board covers y = 3.35 to 5.45, which the wall
    // behind must reach to back it.
    const float letters = LettersWidth(h);
    shapes.RoundedBox({letters + 1.0f, h + 0.8f, 0.12f}, 0.1f, {0.05f, 0.01f, 0.08f, 1.0f},
                      MeshShapes::At({0.0f, 4.4f, -0.06f}));
    const float left = -0.5f * (letters + 0.8f), right = 0.5f * (letters + 0.8f);
    const float bottom = 4.4f - 0.5f * (h + 0.6f), top = 4.4f + 0.5f * (h + 0.6f);
    Stroke(shapes, {left, bottom}, {right, bottom}, -0.14f, 0.08f, kNeonCyan);
    Stroke(shapes, {left, top}, {right, top}, -0.14f, 0.08f, kNeonCyan);
    Stroke(shapes, {left, bottom}, {left, top}, -0.14f, 0.08f, kNeonCyan);
    Stroke(shapes, {right, bottom}, {right, top}, -0.14f, 0.08f, kNeonCyan);
    // Thicker than the border, the letters come forward to z = -0.26 against its -0.18, so they
    // stand out in front of it.
    ClubLetters(shapes, {-0.5f * letters, 4.4f - 0.5f * h}, h, -0.16f, 0.2f, kNeonPink);
    return shapes.Build("ClubBackWall");
}

std::shared_ptr<platform::Mesh> ClubSideWall(float length, float height) {
    MeshShapes shapes;
    shapes.RoundedBox({length, height, 0.4f}, 0.05f, {0.15f, 0.06f, 0.19f, 1.0f},
                      MeshShapes::At({0.0f, 0.5f * height, 0.2f}));
    // Pillars are stepped from the left end only: a length of 10 puts them at -4.9, -2.9 and so on
    // to 3.1, so the right end isn't a mirror image. Their backs sink 0.05 into the wall.
    for (float x = -0.5f * length + 0.1f; x <= 0.5f * length; x += 2.0f)
        shapes.RoundedBox({0.3f, height, 0.2f}, 0.05f, kDarkPurple,
                          MeshShapes::At({x, 0.5f * height, -0.05f}));
    return shapes.Build("ClubSideWall");
}

std::shared_ptr<platform::Mesh> BladeSign(bool glass) {
    MeshShapes shapes;
    const float w = 1.3f, h = 1.3f;
    shapes.RoundedBox({w, h, 0.1f}, 0.08f, {0.06f, 0.02f, 0.09f, 1.0f});
    // One inset serves both axes because the board is square; giving `w` and `h` different values
    // would need a second one.
    const float e = 0.5f * w - 0.08f;
    // The two variants swap colours, so the picture always contrasts with its border.
    const glm::vec4 rim = glass ? kNeonCyan : kNeonPink;
    const glm::vec4 ink = glass ? kNeonPink : kNeonCyan;
    Stroke(shapes, {-e, -e}, {e, -e}, -0.07f, 0.05f, rim);
    Stroke(shapes, {-e, e}, {e, e}, -0.07f, 0.05f, rim);
    Stroke(shapes, {-e, -e}, {-e, e}, -0.07f, 0.05f, rim);
    Stroke(shapes, {e, -e}, {e, e}, -0.07f, 0.05f, rim);
    if (glass) {
        // A cocktail glass: the bowl, its stem and foot, and a cherry.
        Stroke(shapes, {-0.35f, 0.35f}, {0.35f, 0.35f}, -0.09f, 0.06f, ink);
        // Both sides of the bowl end at (0, -0.05), where the stem begins, so moving that point
        // means editing three strokes.
        Stroke(shapes, {-0.35f, 0.35f}, {0.0f, -0.05f}, -0.09f, 0.06f, ink);
        Stroke(shapes, {0.35f, 0.35f}, {0.0f, -0.05f}, -0.09f, 0.06f, ink);
        Stroke(shapes, {0.0f, -0.05f}, {0.0f, -0.38f}, -0.09f, 0.06f, ink);
        Stroke(shapes, {-0.2f, -0.4f}, {0.2f, -0.4f}, -0.09f, 0.06f, ink);
        // The cherry takes the border's cyan to stand apart from the pink glass.
        shapes.Ellipsoid(glm::vec3(0.07f), kNeonCyan, MeshShapes::At({0.15f, 0.45f, -0.09f}));
    } else {
        // Two beamed notes.
        Stroke(shapes, {-0.18f, -0.3f}, {-0.18f, 0.35f}, -0.09f, 0.06f, ink);
        // The second note is the first moved by (0.48, 0.1), and the thicker beam joins the two
        // stem tops, hence its slant. The heads below follow the same offset.
        Stroke(shapes, {0.3f, -0.2f}, {0.3f, 0.45f}, -0.09f, 0.06f, ink);
        Stroke(shapes, {-0.18f, 0.35f}, {0.3f, 0.45f}, -0.09f, 0.1f, ink);
        shapes.Ellipsoid({0.14f, 0.1f, 0.05f}, ink, MeshShapes::At({-0.3f, -0.32f, -0.09f}));
        shapes.Ellipsoid({0.14f, 0.1f, 0.05f}, ink, MeshShapes::At({0.18f, -0.22f, -0.09f}));
    }
    return shapes.Build(glass ? "BladeSignGlass" : "BladeSignNotes");
}

// The slab's top is at y = 0, the lowest of three layers: LobbyCarpet's is at 0.005 and
// LobbyCarpetEdges' at 0.01. Keep that order, or the surfaces flicker or hide one another.
std::shared_ptr<platform::Mesh> LobbyFloor(float width, float length) {
    return MeshShapes()
        .RoundedBox({width, 0.1f, length}, 0.0f, glm::vec4(1.0f),
                    MeshShapes::At({0.0f, -0.05f, 0.5f * length}))
        .Build("LobbyFloor");
}

std::shared_ptr<platform::Mesh> LobbyCarpet(float carpetWidth, float carpetLength) {
    return MeshShapes()
        .RoundedBox({carpetWidth, 0.1f, carpetLength}, 0.0f, glm::vec4(1.0f),
                    MeshShapes::At({0.0f, -0.045f, 0.5f * carpetLength}))
        .Build("LobbyCarpet");
}

std::shared_ptr<platform::Mesh> LobbyCarpetEdges(float carpetWidth, float carpetLength) {
    MeshShapes shapes;
    // Centring the strip 0.06 in from the side makes its outer edge flush with the carpet's: a
    // carpet 3 wide has brass from 1.38 to 1.5.
    for (float side : {-1.0f, 1.0f})
        shapes.RoundedBox(
            {0.12f, 0.1f, carpetLength}, 0.0f, kBrass,
            MeshShapes::At({side * (0.5f * carpetWidth - 0.06f), -0.04f, 0.5f * carpetLength}));
    return shapes.Build("LobbyCarpetEdges");
}

std::shared_ptr<platform::Mesh> DiscoBall(float radius, float cord) {
    MeshShapes shapes;
    // Mirror facets in bands of alternating shine, so the ball sparkles as it turns.
    constexpr int kBands = 8;
    constexpr int kFacets = 14;
    for (int band = 0; band < kBands; ++band) {
        // Uses the middle of the band, so no ring falls on a pole, where its radius would be 0.
        // The eight bands run from 11.25 to 168.75 degrees.
        const float polar = std::numbers::pi_v<float> * (band + 0.5f) / kBands;
        const float ring = std::sin(polar) * radius;
        const float y = std::cos(polar) * radius;
        // The count follows the ring's circumference, which keeps the spacing roughly even: 14
        // facets beside the equator, 8 in the second band. The top band would round to 3 and is
        // raised to 4.
        const int facets = std::max(4, static_cast<int>(kFacets * std::sin(polar) + 0.5f));
        for (int i = 0; i < facets; ++i) {
            // Odd bands are turned by half a facet, so joints don't line up from band to band.
            const float a = 2.0f * std::numbers::pi_v<float> * (i + 0.5f * (band % 2)) / facets;
            const float shine = (i + band) % 3 == 0 ? 1.0f : (i + band) % 3 == 1 ? 0.75f : 0.55f;
            const glm::vec3 at{std::cos(a) * ring, y, std::sin(a) * ring};
            // Turned so that the facet's face (its z) points out from the centre.
            const float yaw = 90.0f - glm::degrees(a);
            // A negative pitch tips the facet upwards: near the top pole, at 11.25 degrees, it is
            // -78.75, and at the equator it would be 0.
            const float pitch = glm::degrees(polar) - 90.0f;
            shapes.RoundedBox(glm::vec3(0.36f * radius, 0.36f * radius, 0.05f * radius), 0.0f,
                              {shine, shine, shine * 1.05f, 1.0f},
                              MeshShapes::At(at, {pitch, yaw, 0.0f}));
        }
    }
    // A dark core just under the facets fills the gaps between them, so one can't see through the
    // ball.
    shapes.Ellipsoid(glm::vec3(0.92f * radius), {0.3f, 0.3f, 0.34f, 1.0f});
    shapes.Cylinder(0.015f, 0.015f, cord, kChrome, MeshShapes::At({0.0f, radius, 0.0f}), 6);
    return shapes.Build("DiscoBall");
}

std::shared_ptr<platform::Mesh> PendantLamp(float cord) {
    MeshShapes shapes;
    // White: the renderer's colour is the lamp's light (drawn unlit, so it glows).
    shapes.Ellipsoid({0.28f, 0.2f, 0.28f}, glm::vec4(1.0f));
    // The cord starts inside the shade, whose top is at 0.2, so no gap shows. Its grey is
    // multiplied by the renderer's colour, so it takes the lamp's tint too.
    shapes.Cylinder(0.02f, 0.02f, cord, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f),
                    MeshShapes::At({0.0f, 0.15f, 0.0f}), 6);
    return shapes.Build("PendantLamp");
}

std::shared_ptr<platform::Mesh> FloorTile(float size) {
    return MeshShapes()
        .RoundedBox({size * 0.94f, 0.06f, size * 0.94f}, 0.02f, glm::vec4(1.0f),
                    MeshShapes::At({0.0f, 0.03f, 0.0f}))
        .Build("FloorTile");
}

std::shared_ptr<platform::Mesh> Stage(float radius, float height) {
    MeshShapes shapes;
    shapes.Cylinder(radius, radius, height, kDarkPurple, glm::mat4(1.0f), 24)
        .Cylinder(radius * 1.02f, radius * 1.02f, 0.05f, kBrass,
                  MeshShapes::At({0.0f, height - 0.05f, 0.0f}), 24);
    // Twelve lights, 30 degrees apart, sit slightly outside the drum's side. An even count keeps
    // the two colours alternating where the circle closes.
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * i / 12.0f;
        shapes.Ellipsoid(glm::vec3(0.06f), i % 2 ? kNeonPink : kNeonCyan,
                         MeshShapes::At({std::cos(a) * radius * 1.01f, 0.5f * height,
                                         std::sin(a) * radius * 1.01f}));
    }
    return shapes.Build("Stage");
}

std::shared_ptr<platform::Mesh> NeonTube(float length, const glm::vec3& color) {
    // Stroke adds its thickness, so the tube is 0.07 longer than `length` overall.
    MeshShapes shapes;
    Stroke(shapes, {-0.5f * length, 0.0f}, {0.5f * length, 0.0f}, 0.0f, 0.07f,
           glm::vec4(color, 1.0f));
    return shapes.Build("NeonTube");
}

}  // namespace club_art
