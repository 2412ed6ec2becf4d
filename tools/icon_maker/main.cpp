// Writes the program's icon for the desktop's icon theme: PNGs of the usual sizes and the SVG,
// as OUT/<size>x<size>/apps/NAME.png and OUT/scalable/apps/NAME.svg.
// Usage: icon_maker OUT NAME
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_icon.h"
#include "platform/backends/sdl/png_writer.h"

int main(int argc, char** argv) {
    // The program's own name counts as an argument, so two real ones make 3. Wrong usage exits
    // with 2, a failed write with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_maker OUT NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    std::error_code error;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = out / folder / "apps" / (name + ".png");
        // This overload reports through error instead of throwing. A folder that could not be made
        // shows up when the file in it cannot be written.
        std::filesystem::create_directories(file.parent_path(), error);
        std::string fault;
        if (!platform::sdl::WritePng(file, size, size, app::IconPixels(size), fault)) {
            std::fprintf(stderr, "icon_maker: %s\n", fault.c_str());
            return 1;
        }
    }
    const std::filesystem::path svg = out / "scalable" / "apps" / (name + ".svg");
    std::filesystem::create_directories(svg.parent_path(), error);
    std::ofstream file(svg, std::ios::binary);
    file << app::IconSvg();
    // Closing flushes what is still buffered, so the one check below covers a failed open, a
    // failed write and a failed flush.
    file.close();
    if (!file) {
        std::fprintf(stderr, "icon_maker: %s: cannot write\n", svg.c_str());
        return 1;
    }
    return 0;
}
