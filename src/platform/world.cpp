/*
 * Builds the services of one game, drives them through a frame and tears the scene down before
 * them. Step interleaves component callbacks, run through the scene, with the services' own work,
 * so each phase sees what the earlier ones left.
 */
#include "platform/world.h"

#include "platform/animation/tween_service.h"
#include "platform/devices/audio_service.h"
#include "platform/devices/haptics_service.h"
#include "platform/devices/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/draw_registry.h"
#include "platform/render/shader_registry.h"
#include "platform/render_backend.h"
#include "platform/services/analytics_service.h"
#include "platform/services/social_sdk.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Members are initialised in declaration order, so time_ exists before the routines, audio and
// haptics that take it. Analytics stays null until SetAnalytics.
World::World(WorldOptions options)
    : random_(options.seed),
      preferences_(options.preferences ? std::move(options.preferences)
                                       : std::make_unique<MemoryPreferences>()),
      editorMode_(options.editorMode),
      developmentBuild_(options.developmentBuild),
      routines_(time_),
      tweens_(std::make_unique<TweenService>()),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UiSystem>()),
      draws_(std::make_unique<DrawRegistry>()),
      cameras_(std::make_unique<CameraBrain>()),
      shaders_(std::make_unique<ShaderRegistry>()),
      audio_(std::make_unique<AudioService>(time_)),
      haptics_(std::make_unique<HapticsService>(time_)),
      social_(std::make_unique<SocialSdk>()),
      renderer_(std::make_unique<RenderBackend>()),
      scene_(*this) {
    // A plain pointer is enough: physics_ is not replaced later and is destroyed after scene_.
    scene_.SetMoveListener(physics_.get());
}

World::~World() {
    // Components go first, while the services they unregister from still exist.
    scene_.Clear();
}

void World::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    analytics_ = std::move(analytics);
}

// Null restores the default back end, so Renderer() can dereference without a check.
void World::SetRenderer(std::unique_ptr<RenderBackend> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<RenderBackend>();
}

void World::Step(float realDelta) {
    time_.Advance(realDelta);
    scene_.RunStarts();

    // The poll comes first so that the dispatch handles this frame's presses and releases.
    input_->BeginFrame();
    ui_->DispatchPointer(*this);

    // At zero deltaTime both physics phases are skipped, while updates, routines and tweens still
    // run; the tweens also get the unscaled delta.
    if (time_.deltaTime > 0.0f) {
        scene_.RunPhysicsSteps();
        physics_->Step(time_.deltaTime);
    }

    scene_.RunUpdates();
    routines_.Resume();
    tweens_->Advance(time_.deltaTime, time_.unscaledDeltaTime);
    scene_.RunLateUpdates();
    // Runs after the late updates, so the camera follows final positions, and before rendering, so
    // the frame shows its new pose.
    cameras_->Update(*this);

    renderer_->RenderFrame(*this);

    scene_.EndOfFrame(time_.deltaTime);
    preferences_->SaveIfChanged();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(Time::kFixedStep);
}

void World::Quit() {
    // Components hear of the quit first, so preferences they change in response are included in
    // the flush.
    scene_.BroadcastApplicationQuit();
    preferences_->Flush();
}

void World::SetApplicationPaused(bool paused) {
    scene_.BroadcastApplicationPause(paused);
}

}  // namespace platform
