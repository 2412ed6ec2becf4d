#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/shared_variable.h"

namespace platform {
class Renderer;
}

/// Lights the tiles of a dance floor to the beat: every beat each tile takes the next colour of
/// a cycle and flashes, fading until the next beat. Cheerful (a won level), the colours are the
/// club's neon; gloomy (a lost one), they are greys at half the light. Writes each tile's own
/// material colour (per-instance values of one shared mesh).
class DanceFloorPulse : public platform::Component {
public:
    std::vector<platform::Ref<platform::Renderer>> tiles;
    /// Tiles per row, for the checker pattern.
    int columns = 1;
    /// Beats per second of game time (the music's tempo).
    float beatsPerSecond = 2.0f;
    /// The run's score, its total and the share at or above which the floor stays cheerful.
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    ConstFloat* winShare = nullptr;

    void OnUpdate() override;

    void SetCheerful(bool cheerful) { cheerful_ = cheerful; }
    /// At the end of a run: cheerful when the reached share is at least `winShare`, gloomy
    /// otherwise (a total of 0 reaches 0).
    void ReactToRunScore();
    bool IsCheerful() const { return cheerful_; }

    /// The colour of tile (`column`, `row`) at `seconds`.
    glm::vec4 TileColor(int column, int row, float seconds) const;

private:
    bool cheerful_ = true;
    float seconds_ = 0.0f;
};
