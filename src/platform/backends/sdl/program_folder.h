#pragma once

#include <filesystem>

namespace platform::sdl {

/// The folder that holds the running program (SDL_GetBasePath), or empty when SDL cannot say.
std::filesystem::path ProgramFolder();

}  // namespace platform::sdl
