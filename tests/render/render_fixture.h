#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/gl/gl_render_backend.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/world.h"

namespace render_test {

/// One hidden window with an OpenGL context for the whole program (off screen where there is
/// no display); each test gets a fresh world drawn by the OpenGL back end into a small screen.
/// Without a context the tests skip and say why.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 128;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Runs frames on the fixed clock; the back end draws each one.
    void Step(int frames = 1);
    /// A screen pixel of the last frame, origin bottom-left, channels 0..1.
    glm::vec4 Pixel(int x, int y) const { return backend_->ReadScreenPixel(x, y); }
    glm::vec4 Centre() const { return Pixel(kWidth / 2, kHeight / 2); }

    platform::World& GetWorld() { return *world_; }
    platform::gl::GlRenderBackend& Backend() { return *backend_; }
    /// A camera at the origin looking along +z, tagged as the main camera.
    platform::Camera& AddCamera(glm::vec4 background);

    static std::unique_ptr<platform::sdl::SdlWindow>& Window();
    static std::string& Unavailable();

private:
    std::unique_ptr<platform::World> world_;
    platform::gl::GlRenderBackend* backend_ = nullptr;
};

/// Whether two colours agree within `tolerance` per channel (alpha ignored).
::testing::AssertionResult Near(glm::vec4 actual, glm::vec4 expected, float tolerance = 0.02f);

}  // namespace render_test
