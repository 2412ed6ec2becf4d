/*
 * Turns a run into lines of text and those lines back into a run. While recording, input callbacks
 * and pause notes gather in one pending string, and the next BeforeStep writes it out as part of
 * that frame's line; a running checksum covers the lines and closes the file. For a replay,
 * LoadReplay has the file checked and compares content hashes, then RunReplay supplies the
 * starting world and options and injects each frame's events just before its step. Both directions
 * depend on BeforeStep being called once per step, in order.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "level_content/content_limits.h"
#include "level_content/content_source.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace app {
namespace {

using recording_format::Bits;
using recording_format::Hash;
using recording_format::Hex;

}  // namespace

std::uint64_t HashContentFolder(const std::filesystem::path& folder) {
    namespace limits = content_limits;
    struct Source {
        std::filesystem::path file;
        std::size_t maxBytes;
    };
    // The order of this list is part of the result: moving an entry or adding a file changes the
    // hash, and recordings made before then no longer match their content.
    std::vector<Source> sources = {{folder / "tuning.json", limits::kTuningFileBytes},
                                   {folder / "items.json", limits::kItemsFileBytes},
                                   {folder / "levelset.json", limits::kLevelSetFileBytes}};
    // The calls below need somewhere to put a message, but it is not read here: a file that cannot
    // be read still adds its name to the hash.
    std::string fault;
    for (const auto& room :
         content_source::JsonEntries(folder / "rooms", limits::kRoomFiles, fault))
        sources.push_back({room, limits::kRoomFileBytes});
    for (const auto& level :
         content_source::JsonEntries(folder / "levels", limits::kLevelFiles, fault))
        sources.push_back({level, limits::kLevelFileBytes});

    std::uint64_t hash = recording_format::kHashStart;
    for (const Source& source : sources) {
        Hash(hash, source.file.lexically_relative(folder).generic_string());
        // The explicit length 1 matters, since a plain "\0" literal would convert to an empty
        // view. The separator keeps a name ending in "a" before bytes "bc" from hashing like a
        // name ending in "ab" before "c".
        Hash(hash, std::string_view("\0", 1));
        // What the loader would refuse counts by its name alone; a recording is only ever
        // made on content the loader took.
        if (const auto bytes =
                content_source::ReadFile(source.file, folder, source.maxBytes, fault))
            Hash(hash, *bytes);
        Hash(hash, std::string_view("\0", 1));
    }
    return hash;
}

RunRecorder::~RunRecorder() {
    // Does nothing more after an explicit Finish, which has already cleared world_; otherwise the
    // file is completed here, so the world must still be alive.
    Finish();
}

void RunRecorder::Begin(const std::filesystem::path& file, const Options& options,
                        platform::World& world, bool mousePath) {
    file_ = file;
    contentDir_ = ContentDir(options);
    failure_.clear();
    opened_ = false;
    frames_ = 0;
    // Held as text until Open writes it. Each entry must end in a newline, because Open's
    // splitting loop advances by finding one.
    start_ = "seed " + std::to_string(options.seed) + "\n" + "input " +
             (mousePath ? "mouse" : "touch") + "\n";
    if (options.forceLevel) start_ += "force-level " + std::to_string(*options.forceLevel) + "\n";
    if (options.skipLevels)
        start_ += std::string("skip-levels ") + (*options.skipLevels ? "on" : "off") + "\n";
    // The preferences as the run starts, before the game has read or changed any.
    for (const auto& [key, value] : world.Prefs().Values())
        if (!key.empty() && key.find_first_of(" \n\r\t") == std::string::npos)
            start_ += "pref " + key + " " + std::to_string(value) + "\n";
    world_ = &world;
    // From here the input holds a pointer to this recorder until Finish takes it back.
    world.GetInput().SetObserver(this);
}

// At the first frame: the game stands on content its loader took, so the file is opened and
// the content hashed only now.
void RunRecorder::Open() {
    // Set before the attempt, so a file that fails to open is not tried again on each later frame.
    opened_ = true;
    if (!out_.Open(file_, platform::OutputFile::Kind::Whole)) return Report();
    // Must come before the first Line call, which adds to the checksum.
    checksum_ = recording_format::kHashStart;
    Line(std::string(recording_format::kMagic) + " " +
         std::to_string(RunRecording::kFormatVersion));
    Line("content " + Hex(HashContentFolder(contentDir_), 16));
    std::string_view start = start_;
    // Passes one line at a time to Line, which adds the newline itself. With "seed 7\ninput
    // touch\n", end is 6, "seed 7" is written and 7 characters are dropped; then end is 11, and
    // dropping 12 leaves nothing.
    while (!start.empty()) {
        const std::size_t end = start.find('\n');
        Line(std::string(start.substr(0, end)));
        start.remove_prefix(end + 1);
    }
}

void RunRecorder::BeforeStep(float step) {
    if (!world_) return;
    if (!opened_) Open();
    const platform::Input& input = world_->GetInput();
    // Each pending event starts with its own space, so it can be appended directly. Events
    // injected since the previous step belong to this one, and the screen size is the one in force
    // now.
    Line("frame " + Bits(step) + " " + std::to_string(input.ScreenWidth()) + " " +
         std::to_string(input.ScreenHeight()) + pending_);
    pending_.clear();
    ++frames_;
}

bool RunRecorder::Finish() {
    if (!world_) return failure_.empty();
    world_->GetInput().SetObserver(nullptr);
    // Cleared before the commit, so that Report, if the commit fails, leaves out the words about
    // the run going on.
    world_ = nullptr;
    // A run that never stepped (its content was refused) writes nothing.
    if (out_.IsOpen()) {
        // Written straight to the file and not through Line, because the checksum covers the lines
        // before this one and cannot include itself.
        const std::string end = "end " + std::to_string(frames_) + " " + Hex(checksum_, 16) + "\n";
        out_.Write(end);
        if (!out_.Commit()) Report();
    }
    return failure_.empty();
}

void RunRecorder::Report() {
    // Keeps the first failure only; later failed writes neither replace it nor log again.
    if (!failure_.empty()) return;
    failure_ = out_.Failure();
    platform::log::Error("the recording is not written: " + failure_ +
                         (world_ ? "; the run goes on without it" : ""));
}

void RunRecorder::NoteApplicationPaused(bool paused) {
    // Ignored before Begin and after Finish. Sharing pending_ with the input events keeps a pause
    // in its place among the touches around it.
    if (world_) pending_ += paused ? " p 1" : " p 0";
}

void RunRecorder::NoteDebugAction() {
    if (world_) pending_ += " d";
}

void RunRecorder::OnInjectTouch(const platform::Touch& touch) {
    // Needs no check of world_, as the recorder observes the input only between Begin and Finish.
    pending_ += std::string(" t ") + recording_format::PhaseLetter(touch.phase) + " " +
                Bits(touch.position.x) + " " + Bits(touch.position.y) + " " +
                std::to_string(touch.fingerId);
}

void RunRecorder::OnInjectMouse(glm::vec2 position, bool held, int button) {
    pending_ += " m " + Bits(position.x) + " " + Bits(position.y) + (held ? " 1 " : " 0 ") +
                std::to_string(button);
}

void RunRecorder::Line(const std::string& text) {
    Hash(checksum_, text);
    Hash(checksum_, "\n");
    // Once the file is no longer open, lines still pass through the checksum but are not written.
    if (out_.IsOpen() && !out_.Write(text + "\n")) Report();
}

RunReplay::RunReplay(RunRecording recording, const std::filesystem::path& file)
    : recording_(std::move(recording)),
      stream_(std::make_unique<std::ifstream>(file, std::ios::binary)) {}

// The next frame line of the file, which was read whole and checked when the replay started.
const RunRecording::Frame* RunReplay::StreamedFrame(long frame) {
    // A negative count marks a stream given up earlier: the error was logged then, so later frames
    // return quietly.
    if (streamed_ < 0) return nullptr;
    std::string line, expected;
    // Counts frame lines until the wanted one, skipping the start of the file. For frame 1,
    // streamed_ goes from 0 to 1 at the first frame line and the loop ends. Frames must be asked
    // for in rising order, since the stream is never rewound.
    while (streamed_ < frame && std::getline(*stream_, line)) {
        if (!line.starts_with("frame ")) continue;
        ++streamed_;
        if (!RecordingParser::ParseFrame(line, current_, expected)) break;
    }
    // A line that fails to parse has already been counted, so the number alone is not enough; the
    // text left in expected tells the two apart. The pointer stays good until the next frame is
    // parsed into current_.
    if (streamed_ == frame && expected.empty()) return &current_;
    // Changed since it was checked: the rest of the run gets no input.
    platform::log::Error("the recording changed while it was replayed; frame " +
                         std::to_string(frame) + " and after get no input");
    streamed_ = -1;
    return nullptr;
}

float RunReplay::BeforeStep(platform::World& world, long frame) {
    const RunRecording::Frame* streamed = stream_ ? StreamedFrame(frame) : nullptr;
    // With the stream given up, the run still advances, by the fixed step and without events.
    if (stream_ && !streamed) return platform::Time::kFixedStep;
    // Frames count from 1 and the vector from 0, so frame 1 reads index 0. Without a stream, the
    // caller must stay within 1 to FrameCount.
    const RunRecording::Frame& recorded =
        streamed ? *streamed : recording_.frames[static_cast<std::size_t>(frame - 1)];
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
                // A pause event carries its paused flag in held.
                world.SetApplicationPaused(event.held);
                break;
            case RunRecording::Event::Kind::DebugAction:
                // Nothing to inject; LoadReplay turns down recordings that contain such an action.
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
    // The frame count is what ends a replay, now that the level limit is cleared. An empty
    // recording gives 1, not 0.
    options.frames = std::max(1L, FrameCount());
    options.analyticsFile.clear();
    options.recordFile.clear();
    if (recording_.frameCount > 0) {
        options.width = recording_.firstWidth;
        options.height = recording_.firstHeight;
    }
    return options;
}

std::optional<RunReplay> LoadReplay(const Options& options, std::ostream& errors) {
    std::string fault;
    // Checked whole now, its frames read again one at a time as the replay goes.
    auto recording = ReadRecording(options.replayFile, fault, /*keepFrames=*/false);
    // Without a recording the folder is not read, the checks below are passed over, and the
    // reader's own fault is the one reported.
    const std::uint64_t contentHash = recording ? HashContentFolder(ContentDir(options)) : 0;
    if (recording && recording->contentHash != contentHash)
        fault = "was recorded on other content than " + ContentDir(options).string() +
                " (content hash " + Hex(recording->contentHash, 16) + ", this content's " +
                Hex(contentHash, 16) + ")";
    else if (recording && recording->frameCount == 0)
        fault = "holds no frames";
    else if (recording && recording->debugActionFrame > 0)
        fault = "cannot be replayed: the debug overlay changed the run on frame " +
                std::to_string(recording->debugActionFrame) +
                " (a level forced, skipped or reloaded, the clock or the progress changed), "
                "which the recording does not hold";
    // The first fault found decides. Past this point the recording is dereferenced, so
    // ReadRecording must have set a fault whenever it returned nothing.
    if (!fault.empty()) {
        errors << "clubdoor: " << options.replayFile << ": " << fault << '\n';
        return std::nullopt;
    }
    // The file is passed along because the frames were not kept in memory; the replay streams them
    // from it.
    return RunReplay(std::move(*recording), options.replayFile);
}

}  // namespace app
