#include "platform/backends/sdl/debug_overlay.h"

#include <SDL2/SDL.h>

#include "platform/backends/gl/gl_api.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"

#if CLUBDOOR_HAS_IMGUI
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#endif

namespace platform::sdl {

#if CLUBDOOR_HAS_IMGUI

std::unique_ptr<DebugOverlay> DebugOverlay::Create(SdlWindow& window, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the overlay cannot start on this OpenGL context";
        ImGui::DestroyContext();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<DebugOverlay>(new DebugOverlay());
}

DebugOverlay::~DebugOverlay() {
    // The back ends keep their data in the ImGui context, so they shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    // Key repeats are left out, or holding F1 would flicker the overlay open and shut.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        open_ = !open_;
        return true;
    }
    if (!open_) return false;
    // ImGui is shown every event while open, but only pointer and keyboard ones are claimed; a
    // resize or quit still reaches the game.
    ImGui_ImplSDL2_ProcessEvent(&event);
    // While open, the overlay takes the pointer and the keyboard.
    return IsPointerEvent(event) || IsKeyboardEvent(event);
}

void DebugOverlay::Draw(int width, int height, const std::function<void()>& content) {
    if (!open_) return;
    // Both back ends must start their frame before ImGui::NewFrame, which uses the display size
    // and input they set.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    content();
    ImGui::Render();
    // The game may have left another framebuffer or viewport bound; the overlay goes to the window
    // itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

#else

std::unique_ptr<DebugOverlay> DebugOverlay::Create(SdlWindow&, std::string& error) {
    error = "built without Dear ImGui (libimgui-dev)";
    return nullptr;
}

DebugOverlay::~DebugOverlay() = default;

bool DebugOverlay::HandleEvent(const SDL_Event&) {
    return false;
}

void DebugOverlay::Draw(int, int, const std::function<void()>&) {}

#endif

}  // namespace platform::sdl
