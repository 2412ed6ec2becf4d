/*
 * Gives each rendering test a world whose frames go to one shared window. Suite setup makes that
 * window or records why it could not; each test's setup then makes its context current before
 * building the back end, since GL objects need one. The world owns the back end, so the fixture's
 * plain pointer to it holds only until teardown.
 */
#include "render_fixture.h"

#include <cmath>
#include <cstdio>

#include "platform/backends/sdl/font_lookup.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"

namespace render_test {

std::unique_ptr<platform::sdl::SdlWindow>& RenderTest::Window() {
    // Never destroyed: the one context serves every suite, and the driver ends it with the
    // process.
    static auto* window = new std::unique_ptr<platform::sdl::SdlWindow>();
    return *window;
}

std::string& RenderTest::Unavailable() {
    static std::string reason;
    return reason;
}

void RenderTest::SetUpTestSuite() {
    // A recorded reason counts as a finished attempt, so later suites skip without trying again.
    if (Window() || !Unavailable().empty()) return;
    Window() = platform::sdl::SdlWindow::Create(
        platform::sdl::WindowOptions::HiddenRenderTarget(kWidth, kHeight), Unavailable());
    // The reason must not stay empty after a failure, or the check above would retry for every
    // suite.
    if (!Window() && Unavailable().empty()) Unavailable() = "no OpenGL context";
}

void RenderTest::SetUp() {
    if (!Window()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << Unavailable();
    Window()->MakeCurrent();
    world_ = std::make_unique<platform::World>();
    world_->GetInput().SetScreenSize(kWidth, kHeight);
    std::string error;
    platform::gl::RenderBackendOptions options;
    options.fontFile = platform::sdl::FindInterfaceFont(error);
    auto backend = platform::gl::GlRenderBackend::Create(options, error);
    ASSERT_TRUE(backend) << error;
    // Taken before the move below, which leaves the local pointer null.
    backend_ = backend.get();
    world_->SetRenderer(std::move(backend));
}

// Also runs after a skipped setup, when the world is still null and the reset does nothing.
void RenderTest::TearDown() {
    // The world and its back end go while the context is still there.
    world_.reset();
}

void RenderTest::Step(int frames) {
    world_->StepFrames(frames);
}

platform::Camera& RenderTest::AddCamera(glm::vec4 background) {
    platform::SceneObject& object = world_->GetScene().CreateObject("MainCamera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<platform::Camera>();
    camera.backgroundColor = background;
    return camera;
}

::testing::AssertionResult Near(glm::vec4 actual, glm::vec4 expected, float tolerance) {
    // Compares red, green and blue; at tolerance 0.02, 0.97 against 1.0 fails.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            char text[160];
            std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f) is not (%.3f, %.3f, %.3f)",
                          actual.r, actual.g, actual.b, expected.r, expected.g, expected.b);
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
