// The debug overlay on a real OpenGL context: F1 opens and closes it, and it takes the pointer
// and the keys only while it is open; open, it draws over the picture.

#include "platform/backends/sdl/debug_overlay.h"

#include <SDL2/SDL.h>

#include "render_fixture.h"

namespace {

using OverlayTest = render_test::RenderTest;

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Click() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 10;
    return event;
}

TEST_F(OverlayTest, F1TogglesItAndItTakesInputOnlyWhileOpen) {
    std::string error;
    auto overlay = platform::sdl::DebugOverlay::Create(*Window(), error);
    if (!overlay) GTEST_SKIP() << error;
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_FALSE(overlay->HandleEvent(Click()));
    EXPECT_FALSE(overlay->HandleEvent(Key(SDLK_SPACE)));

    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_F1)));
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(overlay->HandleEvent(Click()));
    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_SPACE)));

    bool built = false;
    overlay->Draw(kWidth, kHeight, [&] { built = true; });
    EXPECT_TRUE(built);

    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_F1)));
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_FALSE(overlay->HandleEvent(Click()));
    built = false;
    overlay->Draw(kWidth, kHeight, [&] { built = true; });
    EXPECT_FALSE(built);
}

}  // namespace
