#include "platform/backends/sdl/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/core/output_file.h"

namespace platform::sdl {

bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Encoded in memory, then written under a temporary name and renamed: a full disk or a
    // signal never leaves a picture without its end.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = file.string() + ": cannot encode the PNG file";
        return false;
    }
    OutputFile out;
    if (!out.Open(file, OutputFile::Kind::Whole) || !out.Write(png) || !out.Commit()) {
        error = out.Failure();
        return false;
    }
    return true;
}

}  // namespace platform::sdl
