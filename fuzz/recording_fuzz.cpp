// A recording from any bytes, made to get past the checks a byte-level target stops at: the
// bytes are the lines between the first line and the end line, and the target writes the first
// line, the shipped content's hash and an end line with the right frame count and checksum
// around them. What the parser takes is replayed headless on the shipped content, so the
// replay path (screen sizes, touches, mouse states, pauses, steps) runs on whatever it holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/run_recording.h"
#include "platform/core/log.h"

namespace {

// Enough frames for a level's start, its touches and a pause, and quick enough to fuzz.
constexpr long kMaxFrames = 240;

std::string ContentLine() {
    static const std::string line =
        "content " +
        app::recording_format::Hex(app::HashContentFolder(CLUBDOOR_DEFAULT_CONTENT), 16);
    return line;
}

// The recording the bytes stand for: their lines (but a first, content or end line of their
// own, binary lines the reader refuses before parsing, and frames past kMaxFrames), framed by a
// right first line, content line and end line.
std::string RecordingOf(std::string_view bytes) {
    std::string text = std::string(app::recording_format::kMagic) + " " +
                       std::to_string(app::RunRecording::kFormatVersion) + "\n" + ContentLine() +
                       "\n";
    long frames = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("end") || line.starts_with("content") ||
            line.starts_with(app::recording_format::kMagic) ||
            line.find_first_of(std::string_view("\0\r", 2)) != std::string_view::npos)
            continue;
        if (line.starts_with("frame ") && ++frames > kMaxFrames) continue;
        text.append(line).append("\n");
    }
    std::uint64_t checksum = app::recording_format::kHashStart;
    app::recording_format::Hash(checksum, text);
    return text + "end " + std::to_string(std::min(frames, kMaxFrames)) + " " +
           app::recording_format::Hex(checksum, 16) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        RecordingOf(std::string_view(reinterpret_cast<const char*>(data), size));

    // The parser on the text, line by line, as the reader feeds it.
    app::RunRecording parsed;
    app::RecordingParser parser(parsed);
    std::istringstream lines(text);
    std::string line, fault;
    long number = 0;
    bool ok = true;
    while (ok && std::getline(lines, line)) ok = parser.Line(line, ++number, fault);
    if (!ok || !parser.Ended() || parsed.frameCount == 0 || parsed.debugActionFrame > 0) return 0;

    // Taken: replayed from a file, as --replay does.
    static const std::string file =
        "/tmp/clubdoor-recording-fuzz." + std::to_string(::getpid()) + ".rec";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    app::Options options;
    options.mode = app::Mode::Headless;
    options.replayFile = file;
    options.logLevel = "error";
    app::HeadlessRunner runner(options);
    std::ostringstream out, errors;
    const int status = runner.Run(out, errors);
    // The parser took it, so the replay must too: a status 3 means the reader and the parser
    // disagree.
    if (status == app::kBadContent) __builtin_trap();
    std::remove(file.c_str());
    return 0;
}
