#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/output_file.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace app {

class Game;

/// Where the level road stands in a frame, as the trace names it.
enum class TraceState { Loading, Playing, Ending, Result, Paused };
const char* TraceStateName(TraceState state);

/// Writes what the player sees, one JSON object per line per frame: the frame number, the
/// level (levels played) and its index, the state of the level road, the door's and the club
/// room's world positions, the main camera's position, forward vector, vertical field of view
/// and aspect, the score and its total, and the names of the visible user-interface panels.
/// It only reads the game (through `Game::View` and the shared assets) and listens to the
/// road's signals for the state; `world` and `game` must outlive it.
class RunTrace {
public:
    RunTrace(const std::string& file, platform::World& world, Game& game);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    /// False when the file cannot be opened or a line could not be written (the run goes on
    /// without a trace; the file ends on the last whole line).
    bool Ok() const { return out_.IsOpen() && !out_.Failed(); }
    /// Why the file cannot be written, empty while it can.
    const std::string& Failure() const { return out_.Failure(); }
    /// Writes the line of `frame`, after its step; false once the file cannot be written.
    bool Record(long frame);
    /// Closes the file; false when anything failed.
    bool Finish() { return out_.Commit(); }

    /// The names of the HUD's panels that a player can see now: active, not scaled away and
    /// not faded out.
    static std::vector<std::string> VisiblePanels(const Game& game);

private:
    TraceState State() const;

    platform::World& world_;
    Game& game_;
    platform::OutputFile out_;
    TraceState state_ = TraceState::Loading;
    platform::Ref<const platform::Transform> room_;
};

}  // namespace app
