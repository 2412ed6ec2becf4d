#include "app/run_trace.h"

#include <nlohmann/json.hpp>

#include "app/game_composition.h"
#include "level_content/room.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace app {
namespace {

nlohmann::json Vector(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// A panel is visible while it is active, has some size, is not fully transparent and, for a
// label, has a text: the tutorial's text and hand stay active and fade their opacity instead,
// and the level label empties its text at the end of a run.
bool Visible(const platform::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    const glm::vec3 scale = object.GetTransform().LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    if (const auto* label = object.GetComponent<platform::TextLabel>())
        if (label->text.empty()) return false;
    if (const auto* graphic = object.GetComponent<platform::Graphic>())
        return graphic->Opacity() > 0.0f;
    return true;
}

}  // namespace

const char* TraceStateName(TraceState state) {
    switch (state) {
        case TraceState::Loading:
            return "loading";
        case TraceState::Playing:
            return "playing";
        case TraceState::Ending:
            return "ending";
        case TraceState::Result:
            return "result";
        case TraceState::Paused:
            return "paused";
    }
    return "loading";
}

RunTrace::RunTrace(const std::string& file, platform::World& world, Game& game)
    : world_(world), game_(game) {
    // Opened only once the game stands on content that passed its checks.
    out_.Open(file, platform::OutputFile::Kind::Lines);
    const GameAssets& a = game_.Assets();
    const ListenerKey key{this};
    auto enter = [this](TraceState state) { return [this, state] { state_ = state; }; };
    a.onGameplayStart->AddListener(enter(TraceState::Playing), key);
    // The composition's listeners ran first: the level's room stands under the rig by now.
    a.onGameplayStart->AddListener(
        [this] {
            // The newest room: one a restart has just let go may wait to be destroyed.
            room_ = nullptr;
            const platform::Transform* rig = game_.View().roomRig.Get();
            for (int i = rig ? rig->ChildCount() - 1 : -1; i >= 0; --i)
                if (rig->GetChild(i).GetObject().GetComponent<Room>()) {
                    room_ = platform::Ref<const platform::Transform>(rig->GetChild(i));
                    break;
                }
        },
        key);
    a.endAnimation->AddListener(enter(TraceState::Ending), key);
    a.onActivateWinScreen->AddListener(enter(TraceState::Result), key);
    a.onActivateLoseScreen->AddListener(enter(TraceState::Result), key);
    a.requestNextLevel->AddListener(enter(TraceState::Loading), key);
    a.requestReloadLevel->AddListener(enter(TraceState::Loading), key);
}

RunTrace::~RunTrace() {
    const GameAssets& a = game_.Assets();
    const ListenerKey key{this};
    for (Signal* signal : {a.onGameplayStart, a.endAnimation, a.onActivateWinScreen,
                           a.onActivateLoseScreen, a.requestNextLevel, a.requestReloadLevel})
        signal->RemoveListener(key);
}

TraceState RunTrace::State() const {
    const GameView& view = game_.View();
    if (view.pauseMenuOpen && view.pauseMenuOpen->Value()) return TraceState::Paused;
    return state_;
}

std::vector<std::string> RunTrace::VisiblePanels(const Game& game) {
    std::vector<std::string> names;
    for (const auto& layerRef : {game.View().hud, game.View().menuLayer}) {
        const platform::Transform* layer = layerRef.Get();
        if (!layer) continue;
        for (int i = 0; i < layer->ChildCount(); ++i) {
            const platform::SceneObject& panel = layer->GetChild(i).GetObject();
            if (Visible(panel)) names.push_back(panel.Name());
        }
    }
    return names;
}

bool RunTrace::Record(long frame) {
    if (!Ok()) return false;
    const GameAssets& a = game_.Assets();
    const GameView& view = game_.View();
    nlohmann::json line;
    line["frame"] = frame;
    line["level"] = a.levelsPlayed->Value();
    line["index"] = a.currentLevel->Value();
    line["state"] = TraceStateName(State());
    if (const auto* door = view.door.Get()) {
        line["door"] = Vector(door->Position());
        // The door's body (its first child) shows until the door has gone into the club.
        line["doorShown"] = door->ChildCount() > 0 && door->GetChild(0).GetObject().ActiveSelf();
    }
    // The level's club room wherever it stands (the end of a run moves it to the club's place
    // at the end of the track); the rig before any room came in.
    if (const auto* room = room_.Get())
        line["room"] = Vector(room->Position());
    else if (const auto* rig = view.roomRig.Get())
        line["room"] = Vector(rig->Position());
    if (const platform::Camera* camera = world_.GetScene().MainCamera()) {
        const platform::Transform& pose = camera->GetTransform();
        line["camera"] = {{"position", Vector(pose.Position())},
                          {"forward", Vector(pose.Forward())},
                          {"fov", camera->fieldOfView},
                          {"aspect", camera->Aspect()}};
        // Only where the lens is off the axis (a screen taller than 9:16), so a 9:16 trace
        // reads as it always has.
        if (camera->lensShift != glm::vec2(0.0f))
            line["camera"]["lensShift"] = {camera->lensShift.x, camera->lensShift.y};
    }
    line["score"] = a.coolness->Value();
    line["total"] = a.totalCoolness->Value();
    line["panels"] = VisiblePanels(game_);
    return out_.Write(line.dump() + '\n');
}

}  // namespace app
