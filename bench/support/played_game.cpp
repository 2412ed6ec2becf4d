/*
 * Drives a whole game frame by frame. The constructor builds the game on the world, can swap the
 * level's record, and subscribes to the game's signals; those listeners set the flags that
 * steering and the run methods read. A frame steers first and then steps the world, and the run
 * methods repeat that until a flag changes or the frame limit is reached.
 */
#include "played_game.h"

#include <stdexcept>
#include <string>

#include "generated_track.h"
#include "level_content/level_saved_data.h"
#include "level_content/track_placer.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/devices/input.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace bench {
namespace {

platform::WorldOptions Options() {
    platform::WorldOptions options;
    options.seed = 1;
    options.editorMode = false;  // the player steers through touches, as on a phone
    return options;
}

// The track record of the level at `index` of the level set ("<level>/trackSavedData").
LevelSavedData* RecordOf(const AssetRegistry& registry, int index) {
    // Null when the set, the index, the template or the record is missing; the constructor turns
    // that into an exception.
    const auto* set = registry.Find<ObjectList>("levelSet");
    if (!set || index < 0 || index >= set->Count()) return nullptr;
    const platform::ObjectTemplate* level = set->Get(index).Template();
    return level ? registry.Find<LevelSavedData>(level->Name() + "/trackSavedData") : nullptr;
}

}  // namespace

PlayedGame::PlayedGame(int level, int generatedItems,
                       const std::function<void(platform::World&)>& prepareWorld)
    : world_(Options()) {
    // Info lines (a vibration per hit) would put printing into the measured frames.
    platform::log::SetMinimumLevel(platform::log::Level::Warning);
    world_.GetInput().SetScreenSize(540, 960);
    if (prepareWorld) prepareWorld(world_);
    app::GameSettings settings;
    settings.forceLevel = level;
    ContentReport report;
    game_ = app::Game::Create(world_, CLUBDOOR_DEFAULT_CONTENT, settings, report);
    if (!game_) throw std::runtime_error("the content does not load:\n" + report.Text());
    track_ = RecordOf(game_->Registry(), level);
    if (!track_) throw std::runtime_error("level " + std::to_string(level) + " has no record");
    if (generatedItems > 0) FillGeneratedTrack(*track_, generatedItems, game_->Registry());

    player_ = std::make_unique<app::AutoPlayer>(app::Autoplay::Greedy, 1,
                                                app::SteeringGeometryOf(game_->GetTuning()));

    const app::GameAssets& assets = game_->Assets();
    // The listeners capture this, so the object has to stay where it was built.
    assets.onGameplayStart->AddListener([this] {
        running_ = true;
        started_ = true;
        resultShown_ = false;
        if (onGameplayStart) onGameplayStart();
    });
    assets.endAnimation->AddListener([this] {
        running_ = false;
        // Steer returns early once running_ is false, so the touch has to be released here.
        player_->Release(world_);
    });
    assets.onActivateWinScreen->AddListener([this] { resultShown_ = true; });
    assets.onActivateLoseScreen->AddListener([this] { resultShown_ = true; });
}

void PlayedGame::Steer() {
    if (!running_) return;
    const app::GameHandles& handles = game_->Handles();
    if (const auto* door = handles.door.Get())
        player_->Steer(world_, door->GetTransform(), handles.itemParent.Get());
}

void PlayedGame::StepWorld() {
    world_.Step(platform::Time::kFixedStep);
}

void PlayedGame::Frame() {
    Steer();
    StepWorld();
}

int PlayedGame::RunUntilGameplayStart(int maxFrames) {
    // started_ stays true after an earlier start, so it is cleared to wait for a new one.
    started_ = false;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        Frame();
        if (started_) return frame;
    }
    return -1;
}

// Needs a run that has started: resultShown_ is cleared only by a gameplay start, so a result
// still on screen ends the loop before any frame.
bool PlayedGame::FinishRun(int maxFrames) {
    if (auto* door = game_->Handles().door.Get()) {
        // The end trigger stands TrackPlacer::kEndTrackInset before the end, half a unit deep.
        const float endTrigger = track_->trackLenght - TrackPlacer::kEndTrackInset - 0.5f;
        const glm::vec3 at = door->GetTransform().Position();
        // With the half unit above, the door lands one unit short of the inset line; x and y stay
        // as they are.
        door->GetTransform().SetPosition({at.x, at.y, endTrigger - 0.5f});
    }
    for (int frame = 0; frame < maxFrames && !resultShown_; ++frame) Frame();
    return resultShown_;
}

// The result is checked after the step, so one shown during the tenth frame returns 10.
int PlayedGame::PlayUntilResult(int maxFrames, const std::function<void(bool after)>& eachFrame) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        Steer();
        if (eachFrame) eachFrame(false);
        StepWorld();
        if (eachFrame) eachFrame(true);
        if (resultShown_) return frame;
    }
    return -1;
}

// Zero can also mean that there is no item parent.
int PlayedGame::PlacedItems() const {
    const platform::Transform* items = game_->Handles().itemParent.Get();
    return items ? static_cast<int>(items->ChildCount()) : 0;
}

void PlayedGame::RequestLevel(int index) {
    const app::GameAssets& assets = game_->Assets();
    // The value is set first so that it already holds the index when the request is raised.
    assets.currentLevel->SetValue(index);
    assets.requestLevel->Raise(index);
}

}  // namespace bench
