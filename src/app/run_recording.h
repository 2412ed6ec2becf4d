#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/options.h"
#include "app/run_recording_parser.h"
#include "platform/core/output_file.h"
#include "platform/devices/input.h"

namespace platform {
class World;
struct WorldOptions;
}  // namespace platform

namespace app {

/// A hash of the files the content loader reads under `folder` (tuning.json, items.json,
/// levelset.json, rooms/*.json, levels/*.json: relative paths and bytes, in that order), so a
/// replay can tell whether it runs on the content it was recorded on. Each is read as the
/// loader reads it (a regular file inside the folder, within its size cap), so nothing else in
/// the folder is read and a link out of it, a pipe or a huge file costs nothing.
std::uint64_t HashContentFolder(const std::filesystem::path& folder);

/// Writes a run as it goes: the start once the world exists, then each frame's step and the
/// events injected into the input before it.
///
/// The file is opened at the first frame, once the game has been built on content that passed
/// its checks, so a run refused for its content leaves an earlier file as it was. It is written
/// under a temporary name and takes the file's name only when Finish completes it: a run that
/// ends any other way, or a write that fails, leaves no torn recording behind. A file that
/// cannot be opened or written is reported once in the log and kept in `Failure`; the run goes
/// on without it.
class RunRecorder final : public platform::InputObserver {
public:
    RunRecorder() = default;
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Takes the start of the run (its options, the world's preferences now) to be written to
    /// `file`, and watches the world's input from now on.
    void Begin(const std::filesystem::path& file, const Options& options, platform::World& world,
               bool mousePath);
    bool Recording() const { return world_ != nullptr; }
    /// Just before World::Step(step): writes the frame (the first one opens the file).
    void BeforeStep(float step);
    /// The run calls World::SetApplicationPaused(paused) now.
    void NoteApplicationPaused(bool paused);
    /// An action of the debug overlay changed the run in a way the input does not hold: the
    /// recording says so, and a replay of it is refused.
    void NoteDebugAction();
    /// Writes the end of the file, puts it in place and stops watching. False when the file
    /// could not be written whole (see `Failure`).
    bool Finish();
    /// What went wrong with the file, empty while nothing did.
    const std::string& Failure() const { return failure_; }

    void OnInjectTouch(const platform::Touch& touch) override;
    void OnInjectMouse(glm::vec2 position, bool held, int button) override;

private:
    void Open();
    void Line(const std::string& text);
    void Report();

    platform::World* world_ = nullptr;
    std::filesystem::path file_;
    std::filesystem::path contentDir_;
    platform::OutputFile out_;
    bool opened_ = false;
    std::string start_;
    std::string pending_;
    long frames_ = 0;
    std::uint64_t checksum_ = 0;
    std::string failure_;
};

/// Plays a recording's input back into a world, frame by frame.
class RunReplay {
public:
    /// Plays the frames the recording holds.
    explicit RunReplay(RunRecording recording) : recording_(std::move(recording)) {}
    /// Plays the frames of `file`, read one at a time as the run asks for them, so a long
    /// recording needs no more memory than a short one; `recording` is the file's start, as
    /// ReadRecording gave it without its frames.
    RunReplay(RunRecording recording, const std::filesystem::path& file);

    const RunRecording& Recording() const { return recording_; }
    long FrameCount() const { return recording_.frameCount; }
    /// Before World::Step on frame `frame` (1 is the first, in order): sets the screen as it
    /// was, injects the frame's events (and pauses) in their order and returns its step.
    float BeforeStep(platform::World& world, long frame);

    /// The world the recorded run started with: its seed, input path and preferences (in
    /// memory, so a replay never touches the player's file).
    platform::WorldOptions WorldOptions() const;
    /// `options` turned into the recorded run's: its seed, screen and level debugger, no
    /// built-in player or presses (their input is in the recording), as many frames as it has.
    Options RunOptions(Options options) const;

private:
    const RunRecording::Frame* StreamedFrame(long frame);

    RunRecording recording_;
    std::unique_ptr<std::ifstream> stream_;
    long streamed_ = 0;
    RunRecording::Frame current_;
};

/// Loads `options.replayFile` and checks it against the content folder the run uses; on a fault
/// returns nothing and writes "clubdoor: FILE: fault" to `errors`.
std::optional<RunReplay> LoadReplay(const Options& options, std::ostream& errors);

}  // namespace app
