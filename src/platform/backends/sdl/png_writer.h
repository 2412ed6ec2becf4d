#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform::sdl {

/// Writes RGBA pixels, rows from the top down, as a PNG file; false with the reason in
/// `error` when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba, std::string& error);

}  // namespace platform::sdl
