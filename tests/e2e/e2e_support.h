#pragma once

// Helpers of the end-to-end tests: temporary folders, the real binary, the headless runner's
// printed lines, and a probe that watches a run from the inside.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/core/object.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace app {
class Game;
}

namespace e2e {

/// True in a build with the address sanitizer, where a frame costs tens of times what it does
/// in the optimised build: the longest tests play a sample of levels there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

using testing_support::TempDir;

using testing_support::ShippedContent;
/// Copies the shipped content into `dir`/name and returns the copy's path.
std::filesystem::path CopyShippedContent(const TempDir& dir, const std::string& name = "content");
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

/// What the real binary did.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};
/// Runs the clubdoor executable with `arguments` (no shell expansion) and waits for it.
ProcessResult RunClubdoor(const std::vector<std::string>& arguments);

/// One "level=… index=… score=… total=… share=… outcome=… frames=… stars=…" line.
struct PrintedLevel {
    int level = 0;
    int index = 0;
    int score = 0;
    int total = 0;
    std::string share;
    bool win = false;
    long frames = 0;
    int stars = 0;
};
/// The level lines of a run's output, in order; a line that starts with "level=" but does not
/// parse fails the calling test.
std::vector<PrintedLevel> ParseLevelLines(const std::string& out);

/// Headless options for an in-process run on the shipped content with a preferences file.
app::Options Headless(app::Autoplay player, const std::string& prefsFile, long levels,
                      std::optional<int> forceLevel = std::nullopt);

/// The winning share, read from the shipped tuning.json.
float ShippedFilterWin();
/// Whether the coolness bar's rule calls a score a win: its share of the total reaches
/// filterWin (computed as the bar does, in float).
bool IsWinningScore(int score, int total, float filterWin);

/// Watches a headless run from the inside through the runner's after-frame hook. It subscribes
/// on the first frame (before any level's gameplay has started) and keeps the books of every
/// level: what entered the door, what the walls took, and whether the score ever left
/// 0 .. total or differed from what the entries add up to.
class RunProbe {
public:
    struct Entry {
        platform::Ref<platform::SceneObject> item;
        int coolness = 0;
    };
    /// One level from its gameplay start to its end of track.
    struct Level {
        int index = -1;
        int total = 0;
        std::vector<Entry> entries;
        /// onHitWall raises during the run.
        int wallHits = 0;
        /// Items on the track that were destroyed during the run without entering the door.
        int itemsGone = 0;
        /// The score the entries add up to, each step clamped to 0 .. total.
        int expectedScore = 0;
        int scoreAtEnd = -1;
        bool ended = false;
    };

    /// Installs itself as `runner`'s after-frame hook.
    explicit RunProbe(app::HeadlessRunner& runner);

    const std::vector<Level>& Levels() const { return levels_; }
    /// Level indices announced by the progress store after the first frame.
    const std::vector<int>& Announced() const { return announced_; }
    int NextLevelRequests() const { return nextLevels_; }
    int ReloadRequests() const { return reloads_; }
    /// Every score written and every score seen at a frame's end lay within 0 .. total.
    bool ScoreStayedInRange() const { return scoreFaults_.empty(); }
    /// Every score seen after a door entry, a wall hit and a frame equalled the entries' sum.
    bool ScoreMatchedEntries() const { return ledgerFaults_.empty(); }
    /// Every item that entered the door was alive at the end of its level's run.
    bool EnteredItemsLived() const { return lostEntries_ == 0; }
    /// The first few faults, for failure messages.
    std::string Faults() const;
    bool Attached() const { return attached_; }

private:
    void Attach(platform::World& world, app::Game& game);
    void AfterFrame(platform::World& world, app::Game& game);
    void CheckScore(const char* when, int score);
    void Fault(std::vector<std::string>& list, std::string text);

    app::Game* game_ = nullptr;
    bool attached_ = false;
    bool running_ = false;
    long frame_ = 0;
    std::vector<Level> levels_;
    std::vector<int> announced_;
    int nextLevels_ = 0;
    int reloads_ = 0;
    int lostEntries_ = 0;
    /// The items standing on the track at the last frame's end, not yet entered.
    std::vector<platform::Ref<platform::SceneObject>> onTrack_;
    std::vector<std::string> scoreFaults_;
    std::vector<std::string> ledgerFaults_;
};

}  // namespace e2e
