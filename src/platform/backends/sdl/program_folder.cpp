/*
 * Copies SDL's base path into a path object, then frees the string SDL allocated.
 */
#include "platform/backends/sdl/program_folder.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

std::filesystem::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace platform::sdl
