#include "app/run_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>

#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "clubdoor-recording";
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
// A recording larger than this is not one the game wrote (about ten hours at 60 Hz).
constexpr std::uintmax_t kMaximumFileBytes = 512ULL * 1024 * 1024;

void Fnv(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

std::string Hex(std::uint64_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

// Floats travel as their bits, so a replay steps with exactly the recorded numbers. (memcpy, not
// std::bit_cast, which the browser build's library lacks.)
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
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
    return 'C';
}

std::optional<platform::TouchPhase> PhaseOf(std::string_view letter) {
    if (letter == "B") return platform::TouchPhase::Began;
    if (letter == "M") return platform::TouchPhase::Moved;
    if (letter == "S") return platform::TouchPhase::Stationary;
    if (letter == "E") return platform::TouchPhase::Ended;
    if (letter == "C") return platform::TouchPhase::Canceled;
    return std::nullopt;
}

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

template <class Number>
bool Parse(std::string_view text, Number& out, int base = 10) {
    if (text.empty()) return false;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return error == std::errc() && rest == text.data() + text.size();
}

bool ParseBits(std::string_view text, float& out) {
    std::uint32_t bits = 0;
    if (text.size() != 8 || !Parse(text, bits, 16)) return false;
    out = FloatOf(bits);
    return std::isfinite(out);
}

// Reads the lines of a recording into `recording`; the fault of the first bad line otherwise.
class RecordingParser {
public:
    explicit RecordingParser(RunRecording& recording) : recording_(recording) {}

    // One line (without its newline); false with `fault` set on a bad one.
    bool Line(std::string_view line, long number, std::string& fault) {
        const std::vector<std::string_view> words = Words(line);
        auto bad = [&](const std::string& what) {
            fault = "line " + std::to_string(number) + ": expected " + what + ", got \"" +
                    std::string(line.substr(0, 80)) + "\"";
            return false;
        };
        if (ended_) return bad("nothing after the end line");
        if (number == 1) {
            int version = 0;
            if (words.size() != 2 || words[0] != kMagic || !Parse(words[1], version))
                return bad("\"clubdoor-recording <version>\" (not a recording of this game)");
            if (version > RunRecording::kFormatVersion) {
                fault = "made by a newer version of the game (format " + std::to_string(version) +
                        "; this one reads format " + std::to_string(RunRecording::kFormatVersion) +
                        ")";
                return false;
            }
            if (version < 1) return bad("a format version of 1 or more");
            Fnv(checksum_, line);
            Fnv(checksum_, "\n");
            return true;
        }
        if (words.empty()) return bad("a line");
        const std::string_view key = words[0];
        if (key == "end") {
            long frames = 0;
            std::uint64_t checksum = 0;
            if (words.size() != 3 || !Parse(words[1], frames) || words[2].size() != 16 ||
                !Parse(words[2], checksum, 16))
                return bad("\"end <frames> <checksum>\"");
            if (frames != static_cast<long>(recording_.frames.size())) {
                fault = "holds " + std::to_string(recording_.frames.size()) +
                        " frames but its end line says " + std::to_string(frames);
                return false;
            }
            if (checksum != checksum_) {
                fault = "is damaged: its checksum is " + Hex(checksum_, 16) +
                        ", its end line says " + Hex(checksum, 16);
                return false;
            }
            ended_ = true;
            return true;
        }
        Fnv(checksum_, line);
        Fnv(checksum_, "\n");
        if (key == "frame") return FrameLine(words, bad);
        if (!recording_.frames.empty()) return bad("a frame line or the end line");
        if (key == "content" && words.size() == 2 && words[1].size() == 16 &&
            Parse(words[1], recording_.contentHash, 16)) {
            seen_ |= 1;
            return true;
        }
        if (key == "seed" && words.size() == 2 && Parse(words[1], recording_.seed)) {
            seen_ |= 2;
            return true;
        }
        if (key == "input" && words.size() == 2 && (words[1] == "touch" || words[1] == "mouse")) {
            recording_.mousePath = words[1] == "mouse";
            seen_ |= 4;
            return true;
        }
        int number32 = 0;
        if (key == "force-level" && words.size() == 2 && Parse(words[1], number32) &&
            number32 >= 0) {
            recording_.forceLevel = number32;
            return true;
        }
        if (key == "skip-levels" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
            recording_.skipLevels = words[1] == "on";
            return true;
        }
        if (key == "pref" && words.size() == 3 && !words[1].empty() && Parse(words[2], number32)) {
            recording_.preferences[std::string(words[1])] = number32;
            return true;
        }
        return bad("a start line (content, seed, input, force-level, skip-levels, pref)");
    }

    bool Ended() const { return ended_; }
    bool HasStart() const { return seen_ == 7; }

private:
    template <class Bad>
    bool FrameLine(const std::vector<std::string_view>& words, Bad& bad) {
        if (!HasStart()) return bad("the content, seed and input lines before the first frame");
        RunRecording::Frame frame;
        if (words.size() < 4 || !ParseBits(words[1], frame.step) || frame.step < 0.0f ||
            !Parse(words[2], frame.width) || !Parse(words[3], frame.height) || frame.width < 1 ||
            frame.height < 1 || frame.width > 16384 || frame.height > 16384)
            return bad("\"frame <step> <width> <height>\" then events");
        for (std::size_t i = 4; i < words.size();) {
            RunRecording::Event event;
            if (words[i] == "t" && i + 4 < words.size()) {
                const auto phase = PhaseOf(words[i + 1]);
                if (!phase || !ParseBits(words[i + 2], event.touchEvent.position.x) ||
                    !ParseBits(words[i + 3], event.touchEvent.position.y) ||
                    !Parse(words[i + 4], event.touchEvent.fingerId))
                    return bad("a touch \"t <B|M|S|E|C> <x> <y> <finger>\"");
                event.touchEvent.phase = *phase;
                i += 5;
            } else if (words[i] == "p" && i + 1 < words.size()) {
                int paused = 0;
                event.kind = RunRecording::Event::Kind::Pause;
                if (!Parse(words[i + 1], paused) || paused < 0 || paused > 1)
                    return bad("a pause \"p <0|1>\"");
                event.held = paused == 1;
                i += 2;
            } else if (words[i] == "m" && i + 4 < words.size()) {
                int held = 0;
                event.kind = RunRecording::Event::Kind::Mouse;
                if (!ParseBits(words[i + 1], event.position.x) ||
                    !ParseBits(words[i + 2], event.position.y) || !Parse(words[i + 3], held) ||
                    held < 0 || held > 1 || !Parse(words[i + 4], event.button) ||
                    event.button < 0 || event.button >= platform::Input::kMouseButtons)
                    return bad("a mouse event \"m <x> <y> <held> <button>\"");
                event.held = held == 1;
                i += 5;
            } else {
                return bad("a touch (t ...), a mouse event (m ...) or a pause (p ...)");
            }
            frame.events.push_back(event);
        }
        recording_.frames.push_back(std::move(frame));
        return true;
    }

    RunRecording& recording_;
    std::uint64_t checksum_ = kFnvOffset;
    int seen_ = 0;
    bool ended_ = false;
};

}  // namespace

std::uint64_t HashContentFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : files) {
        Fnv(hash, file.lexically_relative(folder).generic_string());
        Fnv(hash, std::string_view("\0", 1));
        std::ifstream in(file, std::ios::binary);
        char buffer[8192];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            Fnv(hash, std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
        Fnv(hash, std::string_view("\0", 1));
    }
    return hash;
}

std::optional<RunRecording> ReadRecording(const std::filesystem::path& file, std::string& fault) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        fault = "is not a recording file (no such regular file)";
        return std::nullopt;
    }
    if (std::filesystem::file_size(file, error) > kMaximumFileBytes || error) {
        fault = "is too large to be a recording";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault = "cannot be read";
        return std::nullopt;
    }
    RunRecording recording;
    RecordingParser parser(recording);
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
    if (!parser.Ended()) {
        fault =
            "is truncated: it ends after " + std::to_string(number) + " lines without its end line";
        return std::nullopt;
    }
    return recording;
}

RunRecorder::~RunRecorder() {
    Finish();
}

bool RunRecorder::Begin(const std::filesystem::path& file, const Options& options,
                        platform::World& world, bool mousePath, std::string& fault) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        fault = "cannot be written";
        return false;
    }
    checksum_ = kFnvOffset;
    Line(std::string(kMagic) + " " + std::to_string(RunRecording::kFormatVersion));
    Line("content " + Hex(HashContentFolder(ContentDir(options)), 16));
    Line("seed " + std::to_string(options.seed));
    Line(std::string("input ") + (mousePath ? "mouse" : "touch"));
    if (options.forceLevel) Line("force-level " + std::to_string(*options.forceLevel));
    if (options.skipLevels)
        Line(std::string("skip-levels ") + (*options.skipLevels ? "on" : "off"));
    for (const auto& [key, value] : world.Prefs().Values())
        if (!key.empty() && key.find_first_of(" \n\r\t") == std::string::npos)
            Line("pref " + key + " " + std::to_string(value));
    world_ = &world;
    world.GetInput().SetObserver(this);
    return true;
}

void RunRecorder::BeforeStep(float step) {
    if (!world_) return;
    const platform::Input& input = world_->GetInput();
    Line("frame " + Bits(step) + " " + std::to_string(input.ScreenWidth()) + " " +
         std::to_string(input.ScreenHeight()) + pending_);
    pending_.clear();
    ++frames_;
}

void RunRecorder::Finish() {
    if (!world_) return;
    world_->GetInput().SetObserver(nullptr);
    world_ = nullptr;
    out_ << "end " << frames_ << ' ' << Hex(checksum_, 16) << '\n';
    out_.close();
}

void RunRecorder::NoteApplicationPaused(bool paused) {
    if (world_) pending_ += paused ? " p 1" : " p 0";
}

void RunRecorder::OnInjectTouch(const platform::Touch& touch) {
    pending_ += std::string(" t ") + PhaseLetter(touch.phase) + " " + Bits(touch.position.x) + " " +
                Bits(touch.position.y) + " " + std::to_string(touch.fingerId);
}

void RunRecorder::OnInjectMouse(glm::vec2 position, bool held, int button) {
    pending_ += " m " + Bits(position.x) + " " + Bits(position.y) + (held ? " 1 " : " 0 ") +
                std::to_string(button);
}

void RunRecorder::Line(const std::string& text) {
    Fnv(checksum_, text);
    Fnv(checksum_, "\n");
    out_ << text << '\n';
}

float RunReplay::BeforeStep(platform::World& world, long frame) const {
    const RunRecording::Frame& recorded = recording_.frames[static_cast<std::size_t>(frame - 1)];
    platform::Input& input = world.GetInput();
    if (input.ScreenWidth() != recorded.width || input.ScreenHeight() != recorded.height)
        input.SetScreenSize(recorded.width, recorded.height);
    for (const RunRecording::Event& event : recorded.events) {
        switch (event.kind) {
            case RunRecording::Event::Kind::Touch:
                input.InjectTouch(event.touchEvent);
                break;
            case RunRecording::Event::Kind::Mouse:
                input.InjectMouse(event.position, event.held, event.button);
                break;
            case RunRecording::Event::Kind::Pause:
                world.SetApplicationPaused(event.held);
                break;
        }
    }
    return recorded.step;
}

platform::WorldOptions RunReplay::WorldOptions() const {
    platform::WorldOptions world;
    world.seed = recording_.seed;
    world.editorMode = recording_.mousePath;
    auto preferences = std::make_unique<platform::MemoryPreferences>();
    for (const auto& [key, value] : recording_.preferences) preferences->SetInt(key, value);
    world.preferences = std::move(preferences);
    return world;
}

Options RunReplay::RunOptions(Options options) const {
    options.seed = recording_.seed;
    options.forceLevel = recording_.forceLevel;
    options.skipLevels = recording_.skipLevels;
    options.autoplay = Autoplay::None;
    options.presses.clear();
    options.levels.reset();
    options.frames = std::max(1L, FrameCount());
    options.analyticsFile.clear();
    options.recordFile.clear();
    if (!recording_.frames.empty()) {
        options.width = recording_.frames.front().width;
        options.height = recording_.frames.front().height;
    }
    return options;
}

std::optional<RunReplay> LoadReplay(const Options& options, std::ostream& errors) {
    std::string fault;
    auto recording = ReadRecording(options.replayFile, fault);
    if (recording && recording->contentHash != HashContentFolder(ContentDir(options)))
        fault = "was recorded on other content than " + ContentDir(options).string() +
                " (content hash " + Hex(recording->contentHash, 16) + ", this content's " +
                Hex(HashContentFolder(ContentDir(options)), 16) + ")";
    else if (recording && recording->frames.empty())
        fault = "holds no frames";
    if (!fault.empty()) {
        errors << "clubdoor: " << options.replayFile << ": " << fault << '\n';
        return std::nullopt;
    }
    return RunReplay(std::move(*recording));
}

}  // namespace app
