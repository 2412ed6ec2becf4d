#pragma once

// The recording file format (docs/content.md gives it line by line): what a recording holds,
// the codec the recorder and the reader share, and the reader of a file that comes from
// outside, kept apart from the recorder that writes it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/devices/input.h"

namespace app {

/// What drives a run, as a recording holds it: the start (seed, input path, screen, the level
/// debugger's options, the preferences) and every frame's time step and injected input.
struct RunRecording {
    /// 2: the content hash covers only the files the loader reads; frames may note a debug
    /// overlay action.
    static constexpr int kFormatVersion = 2;

    /// One injected event, in injection order: a touch, a mouse state, the application going
    /// to the background (a minimised window) or coming back, or an action of the debug overlay
    /// (which a replay cannot repeat).
    struct Event {
        enum class Kind { Touch, Mouse, Pause, DebugAction };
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
    /// The frames, when they were kept (a replay streams them from the file instead).
    std::vector<Frame> frames;
    /// Frame lines read, and the screen size of the first.
    long frameCount = 0;
    int firstWidth = 0;
    int firstHeight = 0;
    /// The first frame (from 1) whose events hold a debug overlay action; 0 when none does.
    long debugActionFrame = 0;
};

/// The pieces of the format that the recorder writes and the parser reads.
namespace recording_format {

inline constexpr std::string_view kMagic = "clubdoor-recording";
/// FNV-1a, 64 bits: the checksum of the lines and the content hash.
inline constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;
void Hash(std::uint64_t& hash, std::string_view bytes);
/// `value` as `digits` lower-case hexadecimal digits.
std::string Hex(std::uint64_t value, int digits);
/// A float as the eight hexadecimal digits of its bits, so a replay steps with exactly the
/// recorded numbers.
std::string Bits(float value);
char PhaseLetter(platform::TouchPhase phase);

}  // namespace recording_format

/// Reads the lines of a recording into `recording`, one at a time, checking each as it comes;
/// the first bad line stops it with a fault that names the line and what was expected.
class RecordingParser {
public:
    /// `keepFrames`: whether the frames are kept in the recording or only checked and counted.
    explicit RecordingParser(RunRecording& recording, bool keepFrames = true)
        : recording_(recording), keepFrames_(keepFrames) {}

    /// One frame line on its own: its step, screen size and events; false with `expected`
    /// naming what the line should have held.
    static bool ParseFrame(std::string_view line, RunRecording::Frame& frame,
                           std::string& expected);

    /// One line (without its newline), counted from 1; false with `fault` set on a bad one.
    bool Line(std::string_view line, long number, std::string& fault);
    /// Whether the end line has been read and matched the frames and the checksum.
    bool Ended() const { return ended_; }
    /// Whether the content, seed and input lines have all been read.
    bool HasStart() const { return seenContent_ && seenSeed_ && seenInput_; }

private:
    bool FirstLine(const std::vector<std::string_view>& words, std::string& fault);
    bool EndLine(const std::vector<std::string_view>& words, std::string& fault);
    bool StartLine(const std::vector<std::string_view>& words);
    bool FrameLine(std::string_view line, std::string& expected);

    RunRecording& recording_;
    bool keepFrames_;
    std::uint64_t checksum_ = recording_format::kHashStart;
    bool seenContent_ = false;
    bool seenSeed_ = false;
    bool seenInput_ = false;
    bool ended_ = false;
};

/// A recording larger than this is not one the game wrote (about ten hours at 60 Hz).
inline constexpr std::uintmax_t kMaximumRecordingBytes = 512ULL * 1024 * 1024;

/// Reads a recording; on any fault (missing, damaged or truncated file, another format) returns
/// nothing and says what is wrong in `fault`. Without `keepFrames` the frames are checked and
/// counted but not kept, so a long recording costs no memory (a replay streams them).
std::optional<RunRecording> ReadRecording(const std::filesystem::path& file, std::string& fault,
                                          bool keepFrames = true);

}  // namespace app
