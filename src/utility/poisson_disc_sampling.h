#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/random.h"

/// Scatters points over the rectangle from (0, 0) to a region size so that no two are closer
/// than a radius (Poisson-disc sampling on a background grid of cells of radius / sqrt 2).
class PoissonDiscSampling {
public:
    /// Points in [0, size.x) x [0, size.y), pairwise at least `radius` apart, grown outward
    /// from the region's centre (which is not itself a point). A non-positive radius or region
    /// gives no points.
    static std::vector<glm::vec2> GeneratePoints(platform::Random& random, float radius,
                                                 glm::vec2 sampleRegionSize,
                                                 int numSamplesBeforeRejection = 30);

private:
    static bool IsValid(glm::vec2 candidate, glm::vec2 sampleRegionSize, float cellSize,
                        float radius, const std::vector<glm::vec2>& points,
                        const std::vector<int>& grid, int columns, int rows);
};
