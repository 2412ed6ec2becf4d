/*
 * Turns a shape name, a size and three colours into a prop mesh built upwards from the origin.
 * IsPropShape checks a name against a fixed list, while PropMesh compares the name itself, adds
 * that shape's primitives to a local MeshShapes and builds the result. Most measures are fractions
 * of the size, so a recipe stretches with the prop, while details such as edge radii are often
 * fixed. Each call makes a new mesh, so sharing one between props is up to the caller.
 */
#include "effects/prop_look.h"

#include <algorithm>
#include <array>

#include "effects/mesh_shapes.h"
#include "platform/render/mesh.h"

namespace {

// "box" has no branch of its own in PropMesh and is made by the final else. A new shape needs an
// entry here as well as a branch there.
constexpr std::array<std::string_view, 9> kShapes = {
    "bottle", "sticks", "sushi", "crate", "books", "bag", "box", "cylinder", "sphere"};

glm::vec4 Opaque(const glm::vec3& color) {
    return glm::vec4(color, 1.0f);
}

}  // namespace

// The match is exact, including upper and lower case.
bool IsPropShape(std::string_view shape) {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

std::shared_ptr<platform::Mesh> PropMesh(std::string_view shape, const glm::vec3& size,
                                         const glm::vec3& primary, const glm::vec3& secondary,
                                         const glm::vec3& accent) {
    const glm::vec4 p = Opaque(primary), s = Opaque(secondary), a = Opaque(accent);
    const float w = size.x, h = size.y, d = size.z;
    // Half the narrower side, so a round body fits the footprint: a base of 0.4 by 0.3 gives 0.15.
    const float r = 0.5f * std::min(w, d);
    MeshShapes shapes;
    // The bottle's parts stack by height: the body ends at 0.55 h, the shoulder at 0.7 h, the neck
    // at 0.92 h and the cap at h. The label is 2% wider than the body, or it would be hidden
    // inside it.
    if (shape == "bottle") {
        // Body, shoulder, neck and cap, with a label round the middle.
        shapes.Cylinder(r, r, 0.55f * h, p, MeshShapes::At({0.0f, 0.0f, 0.0f}))
            .Cylinder(r * 1.02f, r * 1.02f, 0.2f * h, s, MeshShapes::At({0.0f, 0.18f * h, 0.0f}))
            .Cylinder(r, 0.35f * r, 0.15f * h, p, MeshShapes::At({0.0f, 0.55f * h, 0.0f}))
            .Cylinder(0.35f * r, 0.35f * r, 0.22f * h, p, MeshShapes::At({0.0f, 0.7f * h, 0.0f}))
            .Cylinder(0.42f * r, 0.42f * r, 0.08f * h, a, MeshShapes::At({0.0f, 0.92f * h, 0.0f}));
    } else if (shape == "sticks") {
        // A fan of glowing sticks in three colours.
        const glm::vec4 colors[3] = {p, s, a};
        for (int i = 0; i < 3; ++i) {
            // Gives -22, 0 and 22 degrees about z. Each stick turns about its middle, because a
            // box is centred on its own origin, and the sideways offset of 0.12 stays the same for
            // every size.
            const float tilt = (i - 1) * 22.0f;
            shapes.RoundedBox(
                {0.3f * w + 0.05f, h, 0.3f * w + 0.05f}, 0.04f, colors[i],
                MeshShapes::At({(i - 1) * 0.12f, 0.5f * h, 0.0f}, {0.0f, 0.0f, tilt}));
        }
    } else if (shape == "sushi") {
        // A dark plate with two rolls: rice, a dark wrap and fish on top.
        shapes.RoundedBox({w, 0.15f * h, d}, 0.03f, p, MeshShapes::At({0.0f, 0.075f * h, 0.0f}));
        // Each roll stands on the plate's top at 0.15 h and reaches 0.7 h. The wrap is slightly
        // wider than the rice, so it shows up to 0.5 h. The fish spans 0.67 h to 0.97 h and so
        // sinks a little into the rice, leaving no gap.
        for (float x : {-0.22f * w, 0.22f * w}) {
            shapes.Cylinder(0.2f * w, 0.2f * w, 0.55f * h, s, MeshShapes::At({x, 0.15f * h, 0.0f}))
                .Cylinder(0.215f * w, 0.215f * w, 0.35f * h, Opaque({0.08f, 0.12f, 0.08f}),
                          MeshShapes::At({x, 0.15f * h, 0.0f}))
                .RoundedBox({0.36f * w, 0.3f * h, 0.6f * d}, 0.03f, a,
                            MeshShapes::At({x, 0.82f * h, 0.0f}));
        }
    } else if (shape == "crate") {
        // A slatted crate with round vegetables and a carrot sticking out of it.
        shapes.RoundedBox({w, 0.6f * h, d}, 0.03f, p, MeshShapes::At({0.0f, 0.3f * h, 0.0f}))
            .RoundedBox({w * 1.02f, 0.08f * h, d * 1.02f}, 0.02f, p * 0.7f,
                        MeshShapes::At({0.0f, 0.45f * h, 0.0f}));
        // Centres as fractions of the size. The radius below follows the width alone, so the
        // vegetables stay round however flat the crate is.
        const glm::vec3 spots[3] = {
            {-0.25f, 0.7f, 0.1f}, {0.1f, 0.72f, -0.1f}, {0.28f, 0.68f, 0.12f}};
        for (int i = 0; i < 3; ++i)
            shapes.Ellipsoid(glm::vec3(0.2f * w), i == 1 ? s : a,
                             MeshShapes::At(spots[i] * glm::vec3(w, h, d)));
        // The zero top radius makes a cone with its point away from the crate; its base sits at
        // 0.6 h, level with the crate's top.
        shapes.Cylinder(0.07f * w, 0.0f, 0.6f * h, a,
                        MeshShapes::At({-0.05f * w, 0.6f * h, 0.0f}, {0.0f, 0.0f, 25.0f}));
    } else if (shape == "books") {
        // A crooked pile of three books, pages showing on the side.
        const glm::vec4 covers[3] = {p, s, p * 0.75f + s * 0.25f};
        // Each book gets a third of the height: for h = 0.3 the centres lie at 0.05, 0.15 and
        // 0.25.
        const float each = h / 3.0f;
        for (int i = 0; i < 3; ++i) {
            const glm::mat4 at = MeshShapes::At({(i - 1) * 0.05f * w, (i + 0.5f) * each, 0.0f},
                                                {0.0f, (i - 1) * 12.0f, 0.0f});
            // Cover and pages share one placement, so they turn together. The pages are lower and
            // narrower than the cover but 4% deeper, so they stick out only at the two z sides.
            shapes.RoundedBox({w, each * 0.95f, d}, 0.015f, covers[i], at)
                .RoundedBox({w * 0.94f, each * 0.7f, d * 1.04f}, 0.01f, a, at);
        }
    } else if (shape == "bag") {
        // A tied rubbish bag with a lid of flies' buzz left to the imagination.
        shapes.Ellipsoid({0.5f * w, 0.4f * h, 0.5f * d}, p, MeshShapes::At({0.0f, 0.4f * h, 0.0f}))
            .Cylinder(0.12f * w, 0.05f * w, 0.15f * h, p, MeshShapes::At({0.0f, 0.75f * h, 0.0f}))
            .Ellipsoid({0.14f * w, 0.06f * h, 0.08f * d}, s,
                       MeshShapes::At({0.0f, 0.92f * h, 0.0f}))
            .Ellipsoid({0.12f * w, 0.1f * h, 0.12f * d}, a,
                       MeshShapes::At({0.32f * w, 0.1f * h, 0.3f * d}));
    } else if (shape == "cylinder") {
        // A cylinder already stands on its origin, whereas the centred ellipsoid and box below
        // must be lifted by half the height.
        shapes.Cylinder(r, r, h, p);
    } else if (shape == "sphere") {
        shapes.Ellipsoid(0.5f * size, p, MeshShapes::At({0.0f, 0.5f * h, 0.0f}));
    } else {
        // Makes "box", and also any unlisted name, so an unknown shape gives a box instead of an
        // empty mesh. The edge radius is a tenth of the smallest side: 1 by 0.5 by 2 gives 0.05.
        shapes.RoundedBox(size, 0.1f * std::min({w, h, d}), p,
                          MeshShapes::At({0.0f, 0.5f * h, 0.0f}));
    }
    return shapes.Build(std::string("Prop_") + std::string(shape));
}
