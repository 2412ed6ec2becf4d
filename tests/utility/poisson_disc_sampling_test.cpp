/*
 * Checks the points that PoissonDiscSampling spreads over a rectangle: their spacing, their
 * number, their repeatability and the handling of empty input. Each test passes its own seeded
 * generator, because the points depend on its state. The properties are tested instead of fixed
 * coordinates.
 */
#include "utility/poisson_disc_sampling.h"

#include <gtest/gtest.h>

namespace {

TEST(PoissonDiscSamplingTest, PointsAreInsideAndApart) {
    struct Case {
        float radius;
        glm::vec2 region;
        std::uint64_t seed;
    } const cases[] = {
        {1.0f, {10, 10}, 1},
        {0.5f, {4, 9}, 2},
        {2.0f, {30, 5}, 3},
        {0.3f, {3, 3}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " seed " << c.seed);
        platform::Random random(c.seed);
        // For radius 1 in a region of 10 by 10 the lower bound on the count is 100 / 1 / 4 = 25
        // points.
        const auto points = PoissonDiscSampling::GeneratePoints(random, c.radius, c.region);
        // A region of many cells is filled: at least a quarter of the densest packing.
        EXPECT_GT(points.size(), c.region.x * c.region.y / (c.radius * c.radius) / 4.0f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 p = points[i];
            EXPECT_TRUE(p.x >= 0 && p.x < c.region.x && p.y >= 0 && p.y < c.region.y);
            // Starting at i + 1 visits each pair once. The factor just below 1 allows for rounding
            // in the distance.
            for (std::size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GE(glm::distance(p, points[j]), c.radius * 0.99999f) << i << " " << j;
        }
    }
}

// Two generators with equal seeds are needed, since the first run advances the state of the one it
// uses.
TEST(PoissonDiscSamplingTest, TheSameSeedGivesTheSamePoints) {
    platform::Random a(9);
    platform::Random b(9);
    const auto first = PoissonDiscSampling::GeneratePoints(a, 1, {8, 8});
    EXPECT_FALSE(first.empty());  // two empty results would agree too
    EXPECT_EQ(first, PoissonDiscSampling::GeneratePoints(b, 1, {8, 8}));
}

// A final argument of 0, a radius that is not positive and a region without width each give an
// empty result instead of an error.
TEST(PoissonDiscSamplingTest, DegenerateInputsGiveNoPoints) {
    platform::Random random(1);
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(random, 1, {10, 10}, 0).empty());
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(random, 0, {10, 10}).empty());
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(random, -1, {10, 10}).empty());
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(random, 1, {0, 10}).empty());
}

// The search begins at the centre, (3,3) for this region, but does not report it. Callers must not
// expect a point there.
TEST(PoissonDiscSamplingTest, TheCentreIsNotAPoint) {
    platform::Random random(5);
    const auto points = PoissonDiscSampling::GeneratePoints(random, 1, {6, 6});
    ASSERT_FALSE(points.empty());
    for (const glm::vec2& p : points) EXPECT_NE(p, glm::vec2(3, 3));
    // The first point lies between one and two radii from the centre.
    const float first = glm::distance(points.front(), glm::vec2(3, 3));
    EXPECT_GE(first, 1.0f - 1e-5f);
    EXPECT_LE(first, 2.0f + 1e-5f);
}

}  // namespace
