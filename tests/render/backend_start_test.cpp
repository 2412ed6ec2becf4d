#include <filesystem>
#include <fstream>
#include <string>

#include "render_fixture.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

using BackendStart = RenderTest;

// A back end that cannot start says which file stopped it and leaves the running one intact:
// the programs, the font and the GL objects are made by several pieces, and a piece that
// started must be torn down without touching what the others (or another back end) own.
TEST_F(BackendStart, AFaultyShaderOrFontStopsTheStartWithTheFileAndItsReason) {
    const std::filesystem::path shaders =
        std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets" / "shaders";
    const testing_support::TempDir temp;
    const std::filesystem::path dir = temp.Path() / "shaders";
    struct Case {
        const char* what;
        const char* file;    // removed, or overwritten with `source` when that is set
        const char* source;  // nullptr: the file is removed
        bool badFont;
        const char* expected;  // part of the error
    };
    const Case cases[] = {
        {"the first program's file is missing", "mesh.vert", nullptr, false,
         "mesh.vert: cannot read the shader file"},
        {"the last program does not compile", "copy.frag", "#version 330 core\nnot glsl;\n", false,
         "copy.frag: does not compile"},
        {"the font is missing", nullptr, nullptr, true, "no_such_font.ttf: cannot open the font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::copy(shaders, dir);
        if (c.file && !c.source) std::filesystem::remove(dir / c.file);
        if (c.file && c.source) std::ofstream(dir / c.file) << c.source;
        platform::sdl::RenderBackendOptions options{dir};
        if (c.badFont) options.fontFile = dir / "no_such_font.ttf";
        std::string error;
        EXPECT_EQ(platform::sdl::SdlRenderBackend::Create(options, error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    // The fixture's back end still draws.
    AddCamera({0.0f, 0.0f, 1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Near(Centre(), {0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace render_test
