#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/options.h"
#include "platform/devices/input.h"

namespace platform {
class World;
struct WorldOptions;
}  // namespace platform

namespace app {

/// A hash of every regular file under `folder` (relative paths and bytes, in path order), so a
/// replay can tell whether it runs on the content it was recorded on.
std::uint64_t HashContentFolder(const std::filesystem::path& folder);

/// What drives a run, as a recording holds it (docs/content.md gives the file format): the start
/// (seed, input path, screen, the level debugger's options, the preferences) and every frame's
/// time step and injected input.
struct RunRecording {
    static constexpr int kFormatVersion = 1;

    /// One injected event, in injection order: a touch, a mouse state, or the application
    /// going to the background (a minimised window) or coming back.
    struct Event {
        enum class Kind { Touch, Mouse, Pause };
        Kind kind = Kind::Touch;
        platform::Touch touchEvent;
        // A mouse event: where, whether `button` is held; a pause: `held` says paused.
        glm::vec2 position{0.0f};
        bool held = false;
        int button = 0;
    };
    struct Frame {
        /// The real step handed to World::Step, in seconds (the time service clamps it).
        float step = 0.0f;
        std::vector<Event> events;
        /// The screen size at this frame's start.
        int width = 0;
        int height = 0;
    };

    std::uint64_t contentHash = 0;
    std::uint64_t seed = 1;
    /// The desktop reads the mouse path ("mouse"), a phone and a headless run touches.
    bool mousePath = false;
    std::optional<int> forceLevel;
    std::optional<bool> skipLevels;
    std::map<std::string, int> preferences;
    std::vector<Frame> frames;
};

/// Reads a recording; on any fault (missing, damaged or truncated file, a newer format) returns
/// nothing and says what is wrong in `fault`.
std::optional<RunRecording> ReadRecording(const std::filesystem::path& file, std::string& fault);

/// Writes a run as it goes: the start once the world exists, then each frame's step and the
/// events injected into the input before it. The file is complete once Finish has run.
class RunRecorder final : public platform::InputObserver {
public:
    RunRecorder() = default;
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Opens `file` and writes the start of the run; false (with `fault`) when it cannot.
    /// Watches the world's input from now on.
    bool Begin(const std::filesystem::path& file, const Options& options, platform::World& world,
               bool mousePath, std::string& fault);
    bool Recording() const { return world_ != nullptr; }
    /// Just before World::Step(step): writes the frame.
    void BeforeStep(float step);
    /// The run calls World::SetApplicationPaused(paused) now.
    void NoteApplicationPaused(bool paused);
    /// Writes the end of the file and stops watching.
    void Finish();

    void OnInjectTouch(const platform::Touch& touch) override;
    void OnInjectMouse(glm::vec2 position, bool held, int button) override;

private:
    void Line(const std::string& text);

    platform::World* world_ = nullptr;
    std::ofstream out_;
    std::string pending_;
    long frames_ = 0;
    std::uint64_t checksum_ = 0;
};

/// Plays a recording's input back into a world, frame by frame.
class RunReplay {
public:
    explicit RunReplay(RunRecording recording) : recording_(std::move(recording)) {}

    const RunRecording& Recording() const { return recording_; }
    long FrameCount() const { return static_cast<long>(recording_.frames.size()); }
    /// Before World::Step on frame `frame` (1 is the first): sets the screen as it was, injects
    /// the frame's events (and pauses) in their order and returns its step.
    float BeforeStep(platform::World& world, long frame) const;

    /// The world the recorded run started with: its seed, input path and preferences (in
    /// memory, so a replay never touches the player's file).
    platform::WorldOptions WorldOptions() const;
    /// `options` turned into the recorded run's: its seed, screen and level debugger, no
    /// built-in player or presses (their input is in the recording), as many frames as it has.
    Options RunOptions(Options options) const;

private:
    RunRecording recording_;
};

/// Loads `options.replayFile` and checks it against the content folder the run uses; on a fault
/// returns nothing and writes "clubdoor: FILE: fault" to `errors`.
std::optional<RunReplay> LoadReplay(const Options& options, std::ostream& errors);

}  // namespace app
