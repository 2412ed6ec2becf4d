#pragma once

#include <array>
#include <cstddef>

#include "app/debug_actions.h"

namespace platform {
class World;
}

namespace app {

class Game;
class RunRecorder;

/// The debug overlay's window: the level debugger, the clock, the score, plots of the last
/// seconds (frame time, door x), live objects, the preferences with a reset, and the recording.
/// Its buttons call DebugActions; it reads the game through its shared assets and view.
class DebugPanel {
public:
    /// Its actions are noted in `recorder`'s recording.
    DebugPanel(platform::World& world, Game& game, RunRecorder& recorder);

    /// After each frame: keeps the last seconds for the plots (`frameSeconds` of real time,
    /// the renderer's draw calls).
    void Sample(float frameSeconds, int drawCalls);
    /// The ImGui calls of the window (inside the overlay's frame).
    void Build();

    DebugActions& Actions() { return actions_; }

private:
    static constexpr std::size_t kSamples = 300;

    platform::World& world_;
    Game& game_;
    DebugActions actions_;
    RunRecorder& recorder_;
    std::array<float, kSamples> frameMs_{};
    std::array<float, kSamples> doorX_{};
    std::array<float, kSamples> drawCalls_{};
    std::size_t next_ = 0;
    int levelToForce_ = 0;
};

}  // namespace app
