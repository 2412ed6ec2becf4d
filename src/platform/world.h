#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/storage/preferences.h"

namespace platform {

class AnalyticsService;
class AudioService;
class CameraBrain;
class DrawRegistry;
class HapticsService;
class Input;
class PhysicsWorld;
class RenderBackend;
class ShaderRegistry;
class SocialSdk;
class TweenService;
class UiSystem;

struct WorldOptions {
    /// Seed of the world's random source.
    std::uint64_t seed = 1;
    /// The desktop build reads the mouse ("editor" mode); a touch device reads touches.
    bool editorMode = false;
    bool developmentBuild = false;
    /// Where integer preferences live; an in-memory store when empty.
    std::unique_ptr<Preferences> preferences;
};

/// One running game: the scene, the time service, the frame routines and every engine service.
/// Step runs one frame in this order (the same in every mode):
///   1. time advances; components due their first frame get OnStart;
///   2. input poll (the frame's input is fixed; the UI dispatches pointer events);
///   3. physics: components' OnPhysicsStep, then the simulation and its trigger events;
///   4. per-frame updates (OnUpdate);
///   5. frame routines resumed;
///   6. tweens advanced;
///   7. late updates (OnLateUpdate);
///   8. virtual camera brain poses the main camera;
///   9. render with the post pass, then the UI;
///  10. end of frame: deferred destruction, scene load, preferences written if changed.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame that took `realDelta` seconds of real time (clamped, see Time).
    void Step(float realDelta = Time::kFixedStep);
    /// Runs `frames` frames on the fixed 1/60 s clock.
    void StepFrames(int frames);
    /// Tells every active component that the application is quitting, then writes the
    /// preferences (and anything else that must survive) before the process ends.
    void Quit();
    /// Tells every active component that the application went to or came back from background.
    void SetApplicationPaused(bool paused);

    Scene& GetScene() { return scene_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    RoutineScheduler& Routines() { return routines_; }
    Random& GetRandom() { return random_; }
    Preferences& Prefs() { return *preferences_; }
    bool IsEditor() const { return editorMode_; }
    bool IsDevelopmentBuild() const { return developmentBuild_; }

    TweenService& Tweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    Input& GetInput() { return *input_; }
    UiSystem& Ui() { return *ui_; }
    /// The renderers and particle systems that are drawn (they register themselves).
    DrawRegistry& Draws() { return *draws_; }
    CameraBrain& Cameras() { return *cameras_; }
    ShaderRegistry& Shaders() { return *shaders_; }
    AudioService& Audio() { return *audio_; }
    HapticsService& Haptics() { return *haptics_; }
    SocialSdk& Social() { return *social_; }
    /// The publisher's analytics service; absent (nullptr) unless one was attached.
    AnalyticsService* Analytics() { return analytics_.get(); }
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
    /// Draws frames; the headless back end (the default) draws nothing.
    RenderBackend& Renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<RenderBackend> renderer);

private:
    Time time_;
    Random random_;
    std::unique_ptr<Preferences> preferences_;
    bool editorMode_;
    bool developmentBuild_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<DrawRegistry> draws_;
    std::unique_ptr<CameraBrain> cameras_;
    std::unique_ptr<ShaderRegistry> shaders_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<HapticsService> haptics_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<RenderBackend> renderer_;
    // Declared last: destroyed first, while every service its components use still exists.
    Scene scene_;
};

}  // namespace platform
