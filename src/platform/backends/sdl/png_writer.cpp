#include "platform/backends/sdl/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform::sdl {

bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = file.string() + ": cannot write the PNG file";
        return false;
    }
    return true;
}

}  // namespace platform::sdl
