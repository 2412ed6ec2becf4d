/*
 * Turns the text of a recording into a RunRecording, refusing the whole file at the first line
 * that breaks the format. ReadRecording checks the file, splits it at newlines and feeds each line
 * to one RecordingParser, which fills the recording it refers to. The lines must come in order:
 * the first line, the start lines, the frame lines, then the end line, because the parser keeps a
 * running checksum, a frame count and flags for the start lines seen so far. The end line is
 * compared with that count and checksum. The helpers in recording_format write the same numbers
 * and letters that the private helpers here read back.
 */
#include "app/run_recording_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app {
namespace recording_format {
namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// (memcpy, not std::bit_cast, which the browser build's library lacks.)
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// Carries the state in `hash`, so text may be fed in pieces: hashing a line and then "\n" gives
// the same result as hashing both joined. The cast to unsigned char matters where char is signed,
// since a byte above 127 would otherwise be sign-extended and flip the upper bits too.
void Hash(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

// `digits` is a minimum width filled with zeros, not a cut: 0x2a with 8 digits gives "0000002a",
// while a larger value keeps all its digits. The buffer has room for the 16 digits a 64-bit value
// can need.
std::string Hex(std::uint64_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string Bits(float value) {
    return Hex(BitsOf(value), 8);
}

char PhaseLetter(platform::TouchPhase phase) {
    switch (phase) {
        case platform::TouchPhase::Began:
            return 'B';
        case platform::TouchPhase::Moved:
            return 'M';
        case platform::TouchPhase::Stationary:
            return 'S';
        case platform::TouchPhase::Ended:
            return 'E';
        case platform::TouchPhase::Canceled:
            return 'C';
    }
    // Reached only by a value outside the enumerators; the letter is still one that PhaseOf can
    // read back.
    return 'C';
}

}  // namespace recording_format

namespace {

using recording_format::Hash;
using recording_format::Hex;

float FloatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::optional<platform::TouchPhase> PhaseOf(std::string_view letter) {
    if (letter == "B") return platform::TouchPhase::Began;
    if (letter == "M") return platform::TouchPhase::Moved;
    if (letter == "S") return platform::TouchPhase::Stationary;
    if (letter == "E") return platform::TouchPhase::Ended;
    if (letter == "C") return platform::TouchPhase::Canceled;
    return std::nullopt;
}

// Splits at every single space. Two spaces in a row or a leading space give an empty word, which
// then fails the checks on the words, while one trailing space adds nothing because the loop has
// already reached the end of the line. The views point into `line`, so they must not outlive its
// text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Succeeds only when the number takes up the whole text. from_chars accepts no leading space or
// plus sign, ignores the locale and reports a value too large for `Number` as an error. With "12x"
// it returns false although `out` already holds 12, so callers must not use `out` after a failure.
template <class Number>
bool Parse(std::string_view text, Number& out, int base = 10) {
    if (text.empty()) return false;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return error == std::errc() && rest == text.data() + text.size();
}

// The counterpart of Bits: "3f800000" reads as 1.0. Exactly eight digits are required, and
// infinities and NaN (such as "7f800000") are refused, so the range checks that callers make
// afterwards can rely on ordinary comparisons.
bool ParseBits(std::string_view text, float& out) {
    std::uint32_t bits = 0;
    if (text.size() != 8 || !Parse(text, bits, 16)) return false;
    out = FloatOf(bits);
    return std::isfinite(out);
}

}  // namespace

// `fault` must be empty on entry: FirstLine and EndLine return false with it still empty to ask
// for the general "expected ..." message, and fill it when they have a more exact one.
bool RecordingParser::Line(std::string_view line, long number, std::string& fault) {
    const std::vector<std::string_view> words = Words(line);
    // Quotes at most the first 80 bytes of the line, so a huge line cannot swell the message, and
    // returns false so that callers can return it directly.
    auto bad = [&](const std::string& what) {
        fault = "line " + std::to_string(number) + ": expected " + what + ", got \"" +
                std::string(line.substr(0, 80)) + "\"";
        return false;
    };
    if (ended_) return bad("nothing after the end line");
    if (number == 1) {
        if (!FirstLine(words, fault))
            return fault.empty()
                       ? bad("\"clubdoor-recording <version>\" (not a recording of this game)")
                       : false;
        Hash(checksum_, line);
        Hash(checksum_, "\n");
        return true;
    }
    // Also guards the uses of words[0] below, which need at least one word.
    if (words.empty()) return bad("a line");
    // Handled before the hashing below: the end line carries the checksum of the lines before it,
    // so it must not be part of that sum.
    if (words[0] == "end")
        return EndLine(words, fault) || (fault.empty() && bad("\"end <frames> <checksum>\""));
    Hash(checksum_, line);
    Hash(checksum_, "\n");
    if (words[0] == "frame") {
        if (!HasStart()) return bad("the content, seed and input lines before the first frame");
        std::string expected;
        return FrameLine(line, expected) || bad(expected);
    }
    // Once a frame has been counted the start is closed; a late seed or preference line is refused
    // rather than changing a run already under way.
    if (recording_.frameCount > 0) return bad("a frame line or the end line");
    return StartLine(words) ||
           bad("a start line (content, seed, input, force-level, skip-levels, pref)");
}

// False with `fault` empty for a line that is not a recording's first line at all.
bool RecordingParser::FirstLine(const std::vector<std::string_view>& words, std::string& fault) {
    int version = 0;
    if (words.size() != 2 || words[0] != recording_format::kMagic || !Parse(words[1], version) ||
        version < 1)
        return false;
    // Only the exact format is read: with format 2 current, 1 is reported as older and 3 as newer.
    if (version != RunRecording::kFormatVersion) {
        fault = "made by " +
                std::string(version > RunRecording::kFormatVersion ? "a newer" : "an older") +
                " version of the game (format " + std::to_string(version) +
                "; this one reads format " + std::to_string(RunRecording::kFormatVersion) + ")";
        return false;
    }
    return true;
}

// False with `fault` empty for a line that is not an end line.
bool RecordingParser::EndLine(const std::vector<std::string_view>& words, std::string& fault) {
    long frames = 0;
    std::uint64_t checksum = 0;
    if (words.size() != 3 || !Parse(words[1], frames) || words[2].size() != 16 ||
        !Parse(words[2], checksum, 16))
        return false;
    // The count is compared before the checksum, so a lost frame line gets the plainer message:
    // three frames read against "end 2 ..." says that it holds 3 frames but its end line says 2.
    if (frames != recording_.frameCount) {
        fault = "holds " + std::to_string(recording_.frameCount) +
                " frames but its end line says " + std::to_string(frames);
        return false;
    }
    if (checksum != checksum_) {
        fault = "is damaged: its checksum is " + Hex(checksum_, 16) + ", its end line says " +
                Hex(checksum, 16);
        return false;
    }
    ended_ = true;
    return true;
}

// Each branch demands the exact number of words and returns true only for a valid value; anything
// else falls through to the false at the end. The order of start lines is free, and a repeated key
// overwrites the earlier value. Only content, seed and input set the flags that HasStart asks for.
bool RecordingParser::StartLine(const std::vector<std::string_view>& words) {
    const std::string_view key = words[0];
    if (key == "content" && words.size() == 2 && words[1].size() == 16 &&
        Parse(words[1], recording_.contentHash, 16))
        return seenContent_ = true;
    if (key == "seed" && words.size() == 2 && Parse(words[1], recording_.seed))
        return seenSeed_ = true;
    if (key == "input" && words.size() == 2 && (words[1] == "touch" || words[1] == "mouse")) {
        recording_.mousePath = words[1] == "mouse";
        return seenInput_ = true;
    }
    int number = 0;
    if (key == "force-level" && words.size() == 2 && Parse(words[1], number) && number >= 0) {
        recording_.forceLevel = number;
        return true;
    }
    if (key == "skip-levels" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        recording_.skipLevels = words[1] == "on";
        return true;
    }
    if (key == "pref" && words.size() == 3 && !words[1].empty() && Parse(words[2], number)) {
        recording_.preferences[std::string(words[1])] = number;
        return true;
    }
    return false;
}

// Uses no parser state, so a single line can be read on its own. On failure `frame` may be partly
// filled and must not be used.
bool RecordingParser::ParseFrame(std::string_view line, RunRecording::Frame& frame,
                                 std::string& expected) {
    const std::vector<std::string_view> words = Words(line);
    frame = RunRecording::Frame();
    if (words.size() < 4 || words[0] != "frame" || !ParseBits(words[1], frame.step) ||
        frame.step < 0.0f || !Parse(words[2], frame.width) || !Parse(words[3], frame.height) ||
        frame.width < 1 || frame.height < 1 || frame.width > 16384 || frame.height > 16384) {
        expected = "\"frame <step> <width> <height>\" then events";
        return false;
    }
    // Each event moves `i` past its own words: 5 for a touch or mouse, 2 for a pause, 1 for a
    // debug action. In "frame 3c888889 1080 1920 t B 43000000 43800000 0 d" the touch starts at
    // word 4, `i` becomes 9, and "d" brings it to 10, the end. An event cut short fails its length
    // test and ends in the last branch.
    for (std::size_t i = 4; i < words.size();) {
        RunRecording::Event event;
        if (words[i] == "t" && i + 4 < words.size()) {
            const auto phase = PhaseOf(words[i + 1]);
            if (!phase || !ParseBits(words[i + 2], event.touchEvent.position.x) ||
                !ParseBits(words[i + 3], event.touchEvent.position.y) ||
                !Parse(words[i + 4], event.touchEvent.fingerId)) {
                expected = "a touch \"t <B|M|S|E|C> <x> <y> <finger>\"";
                return false;
            }
            event.touchEvent.phase = *phase;
            i += 5;
        } else if (words[i] == "p" && i + 1 < words.size()) {
            int paused = 0;
            event.kind = RunRecording::Event::Kind::Pause;
            if (!Parse(words[i + 1], paused) || paused < 0 || paused > 1) {
                expected = "a pause \"p <0|1>\"";
                return false;
            }
            event.held = paused == 1;
            i += 2;
        } else if (words[i] == "m" && i + 4 < words.size()) {
            int held = 0;
            event.kind = RunRecording::Event::Kind::Mouse;
            if (!ParseBits(words[i + 1], event.position.x) ||
                !ParseBits(words[i + 2], event.position.y) || !Parse(words[i + 3], held) ||
                held < 0 || held > 1 || !Parse(words[i + 4], event.button) || event.button < 0 ||
                event.button >= platform::Input::kMouseButtons) {
                expected = "a mouse event \"m <x> <y> <held> <button>\"";
                return false;
            }
            event.held = held == 1;
            i += 5;
        } else if (words[i] == "d") {
            event.kind = RunRecording::Event::Kind::DebugAction;
            i += 1;
        } else {
            expected =
                "a touch (t ...), a mouse event (m ...), a pause (p ...) or a debug "
                "action (d)";
            return false;
        }
        frame.events.push_back(event);
    }
    return true;
}

bool RecordingParser::FrameLine(std::string_view line, std::string& expected) {
    RunRecording::Frame frame;
    if (!ParseFrame(line, frame, expected)) return false;
    // Counted only after the line has parsed, so the numbers start at 1 and 0 stays free to mean
    // that no debug action was seen.
    ++recording_.frameCount;
    if (recording_.frameCount == 1) {
        recording_.firstWidth = frame.width;
        recording_.firstHeight = frame.height;
    }
    for (const RunRecording::Event& event : frame.events)
        if (event.kind == RunRecording::Event::Kind::DebugAction &&
            recording_.debugActionFrame == 0)
            recording_.debugActionFrame = recording_.frameCount;
    // Comes last because the move empties the frame whose size and events are read above.
    if (keepFrames_) recording_.frames.push_back(std::move(frame));
    return true;
}

// The recording is filled in a local and handed out only after the end line has matched, so a
// caller never receives a partly read one.
std::optional<RunRecording> ReadRecording(const std::filesystem::path& file, std::string& fault,
                                          bool keepFrames) {
    std::error_code error;
    // The overloads taking an error code report file system failures through `fault` instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        fault = "is not a recording file (no such regular file)";
        return std::nullopt;
    }
    if (std::filesystem::file_size(file, error) > kMaximumRecordingBytes || error) {
        fault = "is too large to be a recording";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault = "cannot be read";
        return std::nullopt;
    }
    RunRecording recording;
    RecordingParser parser(recording, keepFrames);
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) {
            fault = "line " + std::to_string(number) + ": expected text, got binary bytes";
            return std::nullopt;
        }
        if (!parser.Line(line, number, fault)) return std::nullopt;
    }
    if (number == 0) {
        fault = "is empty";
        return std::nullopt;
    }
    // Every line can be valid and the file still incomplete; only an accepted end line shows that
    // nothing was cut off after it.
    if (!parser.Ended()) {
        fault =
            "is truncated: it ends after " + std::to_string(number) + " lines without its end line";
        return std::nullopt;
    }
    return recording;
}

}  // namespace app
