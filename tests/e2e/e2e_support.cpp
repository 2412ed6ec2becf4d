/*
 * Lets the end-to-end tests run the game in two ways and turns what happened into values they can
 * compare. One way starts the real executable through the shell, collects its two output streams
 * and exit status, and parses the level lines it printed. The other prepares options for a run
 * inside the test process, which RunProbe watches through the runner's frame callback and the
 * game's own signals. The probe keeps a ledger of the items that enter the door and holds the
 * game's score against it. Its faults are gathered as text for the test to read after the run, and
 * since its listeners keep its address, it must outlive that run.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_composition.h"
#include "app/tuning.h"
#include "gameplay/door_detection.h"
#include "gameplay/player_movement.h"
#include "level_content/item.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace e2e {

std::filesystem::path CopyShippedContent(const TempDir& dir, const std::string& name) {
    const std::filesystem::path copy = dir.Path() / name;
    // Copies subfolders too, and throws if it fails. A second copy in the same directory needs
    // another name, because files that already exist are not overwritten.
    std::filesystem::copy(ShippedContent(), copy, std::filesystem::copy_options::recursive);
    return copy;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) ADD_FAILURE() << "cannot write " << file;
}

// A file that cannot be opened reads as empty text without a failure of its own, so callers notice
// it through their comparison.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which is
// written by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'. An empty
// argument becomes '' and so still counts as an argument.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ProcessResult RunClubdoor(const std::vector<std::string>& arguments) {
    const TempDir scratch;
    // The pipe carries normal output alone, so the error stream goes to a file and the two can be
    // checked separately.
    const std::string errFile = scratch.File("stderr.txt");
    std::string command = ShellQuoted(CLUBDOOR_BINARY);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    // Input from /dev/null keeps the program from waiting on the terminal of whoever runs the
    // tests.
    command += " 2>" + ShellQuoted(errFile) + " </dev/null";

    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << command;
        return result;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
    // Closing waits for the process to end. It comes after reading to the end of the output, since
    // closing earlier could cut the program off while it still writes, and before the error file
    // is read, so that file is complete.
    const int status = pclose(pipe);
    // An exit code exists only after a normal exit; otherwise the result is -1, which no real exit
    // status equals.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errFile);
    return result;
}

std::vector<PrintedLevel> ParseLevelLines(const std::string& out) {
    std::vector<PrintedLevel> levels;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // The summary line begins with "levels=" and does not match, because the equals sign has
        // to follow "level" directly.
        if (!line.starts_with("level=")) continue;
        PrintedLevel level;
        // Each width in the format is one less than its array (15 of 16, 7 of 8), which leaves
        // room for the closing zero. Starting from zeros keeps both readable when the scan stops
        // early.
        char share[16] = {};
        char outcome[8] = {};
        const int fields = std::sscanf(
            line.c_str(),
            "level=%d index=%d score=%d total=%d share=%15s outcome=%7s frames=%ld stars=%d",
            &level.level, &level.index, &level.score, &level.total, share, outcome, &level.frames,
            &level.stars);
        const std::string result = outcome;
        // All eight fields must be read. A damaged line fails the test and is left out of the
        // list, while the lines after it are still parsed.
        if (fields != 8 || (result != "win" && result != "lose")) {
            ADD_FAILURE() << "not a level line: " << line;
            continue;
        }
        level.share = share;
        level.win = result == "win";
        levels.push_back(level);
    }
    return levels;
}

// An empty forceLevel leaves the choice of level to the saved progress in prefsFile.
app::Options Headless(app::Autoplay player, const std::string& prefsFile, long levels,
                      std::optional<int> forceLevel) {
    app::Options options;
    options.mode = app::Mode::Headless;
    options.autoplay = player;
    options.levels = levels;
    options.prefsFile = prefsFile;
    options.forceLevel = forceLevel;
    options.contentDir = ShippedContent().string();
    options.logLevel = "warning";
    return options;
}

float ShippedFilterWin() {
    ContentReport report;
    const auto tuning = app::ReadTuning(ShippedContent() / "tuning.json", report);
    EXPECT_TRUE(tuning) << report.Text();
    // The -1 merely lets the caller go on; the test has already failed by then.
    return tuning ? tuning->filterWin : -1.0f;
}

bool IsWinningScore(int score, int total, float filterWin) {
    // Divides in single precision, the type of the threshold. With a threshold of 0.6f, 3 of 5
    // gives exactly 0.6f and wins; in double precision 0.6 would fall just below the stored 0.6f
    // and lose. A total of 0 counts as a share of 0 and avoids the division.
    const float share = total > 0 ? static_cast<float>(score) / static_cast<float>(total) : 0.0f;
    return share >= filterWin;
}

// ---- RunProbe ----

RunProbe::RunProbe(app::HeadlessRunner& runner) {
    // Occupies the runner's frame callback, so a test using the probe must not assign its own
    // afterwards. Attaching happens on the first call, before the frame is examined, because
    // AfterFrame relies on what Attach sets up.
    runner.afterFrame = [this](platform::World& world, app::Game& game) {
        if (!attached_) Attach(world, game);
        AfterFrame(world, game);
    };
}

void RunProbe::Fault(std::vector<std::string>& list, std::string text) {
    // The frame number is raised at the end of a frame, so a fault from a listener during the
    // tenth frame says 9, and one found at that frame's end says 10.
    list.push_back("frame " + std::to_string(frame_) + ": " + std::move(text));
}

std::string RunProbe::Faults() const {
    std::string text;
    // Shows at most five faults of each list, since one wrong score tends to repeat on every later
    // frame. Empty text means that nothing was found.
    for (const auto* list : {&scoreFaults_, &ledgerFaults_})
        for (std::size_t i = 0; i < list->size() && i < 5; ++i) text += (*list)[i] + "\n";
    if (lostEntries_ > 0)
        text += std::to_string(lostEntries_) + " entered items were gone by the end of the run\n";
    return text;
}

void RunProbe::CheckScore(const char* when, int score) {
    const int total = game_->Assets().totalCoolness->Value();
    if (score < 0 || score > total)
        Fault(scoreFaults_, std::string(when) + ": score " + std::to_string(score) +
                                " outside 0.." + std::to_string(total));
}

void RunProbe::Attach(platform::World& world, app::Game& game) {
    // Set first so that a return further down does not lead to a second attach, which would add
    // all the listeners again and count everything twice.
    attached_ = true;
    game_ = &game;
    const app::GameAssets& a = game.Assets();
    const app::GameHandles& handles = game.Handles();
    // Subscribing after the first frame sees every level only if none has started yet.
    const PlayerMovement* movement = handles.doorMovement.Get();
    const platform::Transform* items = handles.itemParent.Get();
    if (!movement || movement->IsMoving() || !items || items->ChildCount() != 0)
        Fault(ledgerFaults_, "the probe attached after a level had started");

    a.onGameplayStart->AddListener([this, &a] {
        // Runs after the level controller's set-up: the total is published and the items are
        // on the track.
        Level level;
        level.index = a.currentLevel->Value();
        level.total = a.totalCoolness->Value();
        levels_.push_back(level);
        running_ = true;
        onTrack_.clear();
    });
    // Only marks the end. The level is closed in AfterFrame, so items that enter later in the same
    // frame are still counted.
    a.endAnimation->AddListener([this, &a] {
        if (levels_.empty()) return;
        levels_.back().scoreAtEnd = a.coolness->Value();
        levels_.back().ended = true;
    });
    // Hitting a wall must leave the score at what the entries add up to.
    a.onHitWall->AddListener([this, &a] {
        if (!running_) return;
        Level& level = levels_.back();
        ++level.wallHits;
        if (a.coolness->Value() != level.expectedScore)
            Fault(ledgerFaults_, "wall hit: score " + std::to_string(a.coolness->Value()) +
                                     ", entries add up to " + std::to_string(level.expectedScore));
    });
    // Catches a score that leaves its range and is put right within the same frame, which the
    // check at the frame's end would miss.
    a.coolness->AddChangeListener([this](const int& score) { CheckScore("write", score); });
    a.dataLoaded->AddListener([this](int index) { announced_.push_back(index); });
    a.nextLevel->AddListener([this] { ++nextLevels_; });
    a.reloadLevel->AddListener([this] { ++reloads_; });

    DoorDetection* door = world.GetScene().FindFirst<DoorDetection>();
    if (!door) {
        Fault(ledgerFaults_, "no door detection in the scene");
        return;
    }
    // The comparison at the end holds only if the game has already counted the item by the time
    // this handler runs.
    door->OnCharacterEnterDoor.Add([this, &a](platform::SceneObject& item) {
        if (!running_) return;
        Level& level = levels_.back();
        const Item* data = item.GetComponent<Item>();
        const int value = data ? data->CoolnessValue() : 0;
        level.entries.push_back({platform::Ref<platform::SceneObject>(item), value});
        const int sum = level.expectedScore + value;
        // Limits the sum after every entry, because limiting it once at the end gives other
        // results. With a total of 10 and a score of 9, an item of +2 gives 10 and a following -2
        // gives 8, while the plain sum would be 9.
        level.expectedScore = sum < 0 ? 0 : (sum > level.total ? level.total : sum);
        if (a.coolness->Value() != level.expectedScore)
            Fault(ledgerFaults_, "entry of " + std::to_string(value) + ": score " +
                                     std::to_string(a.coolness->Value()) + ", entries add up to " +
                                     std::to_string(level.expectedScore));
    });
}

void RunProbe::AfterFrame(platform::World&, app::Game& game) {
    ++frame_;
    const app::GameAssets& a = game.Assets();
    CheckScore("frame end", a.coolness->Value());
    // Between levels there is no ledger to compare with, so only the range of the score is
    // checked.
    if (!running_) return;
    Level& level = levels_.back();

    // What stood on the track at the last frame's end and has left it since (destroyed or
    // gone idle for a later layout) went without entering, unless it entered first.
    const platform::Transform* track = game.Handles().itemParent.Get();
    for (const auto& item : onTrack_) {
        if (const platform::SceneObject* object = item.Get();
            object && object->ActiveInHierarchy() && object->GetTransform().Parent() == track)
            continue;
        bool entered = false;
        // Compares ids, not objects, because the item may have been destroyed after it entered.
        for (const Entry& entry : level.entries) entered = entered || entry.item.Id() == item.Id();
        if (!entered) ++level.itemsGone;
    }
    onTrack_.clear();
    if (const platform::Transform* items = game.Handles().itemParent.Get())
        for (const platform::Transform* child : items->Children()) {
            const Item* data = child->GetObject().GetComponent<Item>();
            // Takes only items whose collider is switched on, so one that is already disabled is
            // not counted as missed when it disappears.
            if (data && data->collider && data->collider->Enabled())
                onTrack_.emplace_back(child->GetObject());
        }
    // Finds a change of score that came with neither an entry nor a wall hit.
    if (a.coolness->Value() != level.expectedScore)
        Fault(ledgerFaults_, "frame end: score " + std::to_string(a.coolness->Value()) +
                                 ", entries add up to " + std::to_string(level.expectedScore));

    // Comes last so that the frame in which the level ended is still checked in full. An entry
    // whose object no longer exists counts as lost, and clearing the track keeps the removal of
    // leftover items from counting as missed ones.
    if (level.ended) {
        for (const Entry& entry : level.entries)
            if (!entry.item.IsValid()) ++lostEntries_;
        running_ = false;
        onTrack_.clear();
    }
}

}  // namespace e2e
