/*
 * Adds each frame's game time to a running clock and writes TileColor's result to the tiles that
 * resolve. TileColor depends only on position, time and mood, so tiles stay in step without state
 * of their own; ReactToRunScore just switches the mood.
 */
#include "effects/dance_floor_pulse.h"

#include <array>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/world.h"

namespace {

constexpr std::array<glm::vec3, 4> kNeon = {
    glm::vec3{1.0f, 0.2f, 0.65f}, glm::vec3{0.2f, 0.85f, 1.0f}, glm::vec3{0.75f, 0.3f, 1.0f},
    glm::vec3{1.0f, 0.8f, 0.2f}};

}  // namespace

glm::vec4 DanceFloorPulse::TileColor(int column, int row, float seconds) const {
    const float beats = seconds * beatsPerSecond;
    const float beat = std::floor(beats);
    const float sinceBeat = beats - beat;
    // At 0.75 s and 2 beats per second, `beat` is 1 and `sinceBeat` 0.5; tile (1, 2) gets step 6,
    // so colour 2, and is lit as 1 + 2 + 1 is even.
    const int step = static_cast<int>(beat) + column + 2 * row;
    const bool lit = (column + row + static_cast<int>(beat)) % 2 == 0;
    // A flash on the beat that fades to a glow.
    const float flash = (lit ? 1.0f : 0.45f) * (0.45f + 0.55f * std::exp(-4.0f * sinceBeat));
    const glm::vec3 base = kNeon[static_cast<std::size_t>(step % 4)];
    if (cheerful_) return glm::vec4(base * flash, 1.0f);
    const float grey = 0.25f + 0.12f * static_cast<float>(step % 3);
    return glm::vec4(glm::vec3(grey * (0.5f + 0.5f * flash)), 1.0f);
}

void DanceFloorPulse::ReactToRunScore() {
    const int total = totalCoolness ? totalCoolness->Value() : 0;
    const float share = total > 0 && coolness
                            ? static_cast<float>(coolness->Value()) / static_cast<float>(total)
                            : 0.0f;
    // Without `winShare` the threshold is 0, so even a share of 0 counts as cheerful.
    cheerful_ = share >= (winShare ? winShare->Value() : 0.0f);
}

void DanceFloorPulse::OnUpdate() {
    seconds_ += GetWorld().GetTime().deltaTime;
    // Keeps the division below from dividing by zero.
    const int perRow = columns > 0 ? columns : 1;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (platform::Renderer* tile = tiles[i].Get()) {
            const int index = static_cast<int>(i);
            tile->color = TileColor(index % perRow, index / perRow, seconds_);
        }
}
