/*
 * Draws the debug window and keeps the recent readings that its graphs show. Sample writes one
 * reading per call into ring buffers that share one position, and Build redraws the whole window
 * from the game's present state, passing clicks on to DebugActions. Those actions report back to
 * the run recorder through a hook set in the constructor. Built without ImGui, Build does nothing
 * while Sample still collects.
 */
#include "app/debug_panel.h"

#include <cfloat>
#include <string>

#include "app/game_composition.h"
#include "app/run_recording.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "shared/shared_variable.h"

#if CLUBDOOR_HAS_IMGUI
#include <imgui.h>
#endif

namespace app {

DebugPanel::DebugPanel(platform::World& world, Game& game, RunRecorder& recorder)
    : world_(world), game_(game), actions_(world, game), recorder_(recorder) {
    // The hook holds this panel's address, so the panel must not move while its actions can be
    // called.
    actions_.onAction = [this] { recorder_.NoteDebugAction(); };
}

void DebugPanel::Sample(float frameSeconds, int drawCalls) {
    frameMs_[next_] = frameSeconds * 1000.0f;
    drawCalls_[next_] = static_cast<float>(drawCalls);
    const auto& door = game_.View().door;
    // Without a door the graph gets 0, the middle of its -3 to 3 range.
    doorX_[next_] = door ? door->Position().x : 0.0f;
    // Moved on only after all three arrays are written, so one slot holds the readings of a single
    // call; after the last slot comes slot 0 again.
    next_ = (next_ + 1) % kSamples;
}

#if CLUBDOOR_HAS_IMGUI

// Must be called inside an ImGui frame, between NewFrame and Render.
void DebugPanel::Build() {
    const GameAssets& assets = game_.Assets();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 560), ImGuiCond_FirstUseEver);
    ImGui::Begin("Debug (F1)");

    if (ImGui::CollapsingHeader("Level", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::Text("index %d, levels played %d", assets.currentLevel->Value(),
                    assets.levelsPlayed->Value());
        // The number typed stays in levelToForce_ between frames and does nothing until Force is
        // pressed.
        ImGui::InputInt("level", &levelToForce_);
        ImGui::SameLine();
        if (ImGui::Button("Force")) actions_.ForceLevel(levelToForce_);
        if (ImGui::Button("Next")) actions_.NextLevel();
        ImGui::SameLine();
        if (ImGui::Button("Reload")) actions_.ReloadLevel();
        // The box edits a copy read afresh each time, and the setter runs only on a click, so
        // merely showing the window notes no action in the recording.
        bool skip = actions_.SkipLevels();
        if (ImGui::Checkbox("skip tutorial levels", &skip)) actions_.SetSkipLevels(skip);
    }
    if (ImGui::CollapsingHeader("Clock", ImGuiTreeNodeFlags_DefaultOpen)) {
        bool paused = actions_.Paused();
        if (ImGui::Checkbox("pause", &paused)) actions_.SetPaused(paused);
        float scale = actions_.TimeScale();
        // Dragging calls the setter for each change. ImGui also lets a value be typed in past the
        // slider's ends, which SetTimeScale clamps.
        if (ImGui::SliderFloat("time scale", &scale, 0.05f, 4.0f, "%.2f"))
            actions_.SetTimeScale(scale);
    }
    if (ImGui::CollapsingHeader("Score", ImGuiTreeNodeFlags_DefaultOpen)) {
        const int score = assets.coolness->Value();
        const int total = assets.totalCoolness->Value();
        // A total of 0 shows a share of 0 instead of dividing by it; 3 of 4 shows 0.75.
        ImGui::Text("score %d / total %d, share %.2f (wins at %.2f)", score, total,
                    total > 0 ? static_cast<float>(score) / static_cast<float>(total) : 0.0f,
                    assets.filterWin->Value());
    }
    if (ImGui::CollapsingHeader("Last seconds", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The slot to be written next holds the oldest reading, so starting there draws the graphs
        // from oldest to newest.
        const int offset = static_cast<int>(next_);
        ImGui::PlotLines("frame ms", frameMs_.data(), static_cast<int>(kSamples), offset, nullptr,
                         0.0f, 50.0f, ImVec2(0, 60));
        ImGui::PlotLines("door x", doorX_.data(), static_cast<int>(kSamples), offset, nullptr,
                         -3.0f, 3.0f, ImVec2(0, 60));
        // The newest reading lies one slot before next_. Adding kSamples first keeps the index
        // from going below zero: next_ at 0 gives kSamples - 1.
        const std::size_t last = (next_ + kSamples - 1) % kSamples;
        // FLT_MAX as the upper bound lets ImGui fit the graph's top to the data.
        ImGui::PlotLines("draw calls", drawCalls_.data(), static_cast<int>(kSamples), offset,
                         nullptr, 0.0f, FLT_MAX, ImVec2(0, 40));
        ImGui::Text("draw calls %.0f, live objects %zu", drawCalls_[last],
                    world_.GetScene().ObjectCount());
    }
    if (ImGui::CollapsingHeader("Preferences")) {
        // The list is finished before the reset button is handled, so no key is deleted during the
        // walk.
        for (const auto& [key, value] : world_.Prefs().Values())
            ImGui::Text("%s = %d", key.c_str(), value);
        if (ImGui::Button("Reset progress")) actions_.ResetProgress();
    }
    if (ImGui::CollapsingHeader("Recording")) {
        if (recorder_.Recording()) {
            ImGui::TextUnformatted("recording (--record)");
            // Stops the recorder directly, not through actions_, so the stop itself is not noted
            // as a debug action.
            if (ImGui::Button("Stop recording")) recorder_.Finish();
        } else {
            ImGui::TextUnformatted("not recording: start a run with --record FILE");
        }
    }
    ImGui::End();
}

#else

void DebugPanel::Build() {}

#endif

}  // namespace app
