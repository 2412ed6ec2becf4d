/*
 * Grows a point set outward from a seed by trying random candidates around points already
 * accepted. GeneratePoints picks a random spawn point and passes each candidate near it to
 * IsValid, which checks the region and the nearby grid cells. An accepted candidate joins the
 * points, the spawn list and the grid together, so grid entries refer to existing points. A spawn
 * point whose tries all fail is retired, and the loop ends when none is left.
 */
#include "utility/poisson_disc_sampling.h"

#include <algorithm>
#include <cmath>

namespace {

// Float rounding can put a point just below the region's edge into the cell past the last.
int CellOf(float coordinate, float cellSize, int count) {
    return std::clamp(static_cast<int>(coordinate / cellSize), 0, count - 1);
}

}  // namespace

std::vector<glm::vec2> PoissonDiscSampling::GeneratePoints(platform::Random& random, float radius,
                                                           glm::vec2 sampleRegionSize,
                                                           int numSamplesBeforeRejection) {
    std::vector<glm::vec2> points;
    // Without a positive radius and region the grid would be endless or empty.
    if (!(radius > 0.0f) || !(sampleRegionSize.x > 0.0f) || !(sampleRegionSize.y > 0.0f))
        return points;

    // A cell's diagonal equals the radius, so one index per cell is enough. Radius 1 gives cells
    // about 0.707 wide, and a 10 x 10 region gets 15 x 15 of them.
    const float cellSize = radius / 1.4142135f;
    const int columns = static_cast<int>(std::ceil(sampleRegionSize.x / cellSize));
    const int rows = static_cast<int>(std::ceil(sampleRegionSize.y / cellSize));
    // Each cell holds 0 when empty, else the 1-based index of its point.
    std::vector<int> grid(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    std::vector<glm::vec2> spawnPoints{sampleRegionSize / 2.0f};

    while (!spawnPoints.empty()) {
        const int spawnIndex = random.Range(0, static_cast<int>(spawnPoints.size()));
        const glm::vec2 centre = spawnPoints[static_cast<std::size_t>(spawnIndex)];
        bool accepted = false;
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = random.Value() * 3.1415927f * 2.0f;
            const glm::vec2 direction{std::sin(angle), std::cos(angle)};
            const glm::vec2 candidate = centre + direction * random.Range(radius, 2.0f * radius);
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid, columns,
                        rows)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                const int column = CellOf(candidate.x, cellSize, columns);
                const int row = CellOf(candidate.y, cellSize, rows);
                // Has to follow the push_back: the new size is the point's 1-based index, 1 for
                // the first point.
                grid[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) +
                     static_cast<std::size_t>(row)] = static_cast<int>(points.size());
                accepted = true;
                break;
            }
        }
        // With a try count of zero or less the seed is dropped at once and the result is empty.
        if (!accepted) spawnPoints.erase(spawnPoints.begin() + spawnIndex);
    }
    return points;
}

bool PoissonDiscSampling::IsValid(glm::vec2 candidate, glm::vec2 sampleRegionSize, float cellSize,
                                  float radius, const std::vector<glm::vec2>& points,
                                  const std::vector<int>& grid, int columns, int rows) {
    if (!(candidate.x >= 0.0f && candidate.x < sampleRegionSize.x && candidate.y >= 0.0f &&
          candidate.y < sampleRegionSize.y))
        return false;
    const int cellX = CellOf(candidate.x, cellSize, columns);
    const int cellY = CellOf(candidate.y, cellSize, rows);
    // Two cells each way suffice: a point three columns or rows off has two whole cells between,
    // about 1.41 radii.
    const int startX = std::max(0, cellX - 2);
    const int endX = std::min(cellX + 2, columns - 1);
    const int startY = std::max(0, cellY - 2);
    const int endY = std::min(cellY + 2, rows - 1);
    for (int x = startX; x <= endX; ++x) {
        for (int y = startY; y <= endY; ++y) {
            const int index = grid[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) +
                                   static_cast<std::size_t>(y)] -
                              1;
            if (index < 0) continue;
            const glm::vec2 d = candidate - points[static_cast<std::size_t>(index)];
            // Squared lengths avoid a root; a distance of exactly the radius passes.
            if (glm::dot(d, d) < radius * radius) return false;
        }
    }
    return true;
}
