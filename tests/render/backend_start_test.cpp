#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backends/sdl/font_lookup.h"
#include "render_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

using BackendStart = RenderTest;

// A back end that cannot start says which file stopped it and leaves the running one intact:
// the programs, the font and the GL objects are made by several pieces, and a piece that
// started must be torn down without touching what the others (or another back end) own.
TEST_F(BackendStart, AFaultyShaderOrFontStopsTheStartWithTheFileAndItsReason) {
    const testing_support::TempDir temp;
    struct Case {
        const char* what;
        const char* shader;  // removed, or replaced with `source` when that is set
        const char* source;  // nullptr: the shader is removed
        bool badFont;
        const char* expected;  // part of the error
    };
    const Case cases[] = {
        {"the first program's shader is missing", "mesh.vert", nullptr, false,
         "mesh.vert: no such shader is built into the program"},
        {"the last program does not compile", "copy.frag", "#version 330 core\nnot glsl;\n", false,
         "copy.frag: does not compile"},
        {"the font is missing", nullptr, nullptr, true, "no_such_font.ttf: cannot open the font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::gl::RenderBackendOptions options;
        std::string found;
        options.fontFile = platform::sdl::FindInterfaceFont(found);
        if (c.shader && !c.source) options.shaders.Remove(c.shader);
        if (c.shader && c.source) options.shaders.Set(c.shader, c.source);
        if (c.badFont) options.fontFile = temp.Path() / "no_such_font.ttf";
        std::string error;
        EXPECT_EQ(platform::gl::GlRenderBackend::Create(options, error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    // The fixture's back end still draws.
    AddCamera({0.0f, 0.0f, 1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Near(Centre(), {0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// The shaders are the program's: every file of assets/shaders is built in, byte for byte.
TEST(ShaderSources, EveryShaderFileIsBuiltIntoTheProgram) {
    const auto& sources = platform::gl::ShaderSources::BuiltIn();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets" / "shaders")) {
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string* source = sources.Find(name);
        ASSERT_NE(source, nullptr) << name;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(*source, text) << name;
    }
    EXPECT_EQ(sources.Count(), files);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

int RunClubdoor(const std::string& environment, const std::string& arguments, std::string& output) {
    return testing_support::RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                           environment + " " + CLUBDOOR_BINARY + " " + arguments,
                                       output);
}

// A renderer that cannot start on a machine that has a window is an error a script sees, not a
// quiet headless run: content without its font, and fontconfig without fonts, stand for a
// missing font.
TEST(RendererStart, NoFontIsExitStatus1InWindowAndScreenshotModes) {
    const testing_support::TempDir temp;
    std::ofstream(temp.Path() / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
           "<fontconfig></fontconfig>\n";
    const std::filesystem::path content = temp.Path() / "content";
    std::filesystem::copy(std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(content / "fonts");
    const std::string noFonts = "FONTCONFIG_FILE=" + temp.File("fonts.conf");
    const std::string prefs = "--prefs " + temp.File("p.json") + " --content " + content.string();

    std::string screenshot;
    EXPECT_EQ(RunClubdoor(noFonts, "--screenshot " + temp.File("x.png") + " --frames 2 " + prefs,
                          screenshot),
              1)
        << screenshot;
    EXPECT_NE(screenshot.find("finds no font"), std::string::npos) << screenshot;

    std::string window;
    EXPECT_EQ(RunClubdoor(noFonts, "--frames 2 " + prefs, window), 1) << window;
    EXPECT_NE(window.find("the renderer cannot start"), std::string::npos) << window;
    EXPECT_EQ(window.find("level="), std::string::npos) << "no headless run instead";
}

// The content folder's own shaders/ is not read: broken sources there change nothing.
TEST(RendererStart, ShadersComeFromTheProgramNotTheContentFolder) {
    const testing_support::TempDir temp;
    const std::filesystem::path content = temp.Path() / "content";
    std::filesystem::copy(std::filesystem::path(CLUBDOOR_SOURCE_DIR) / "assets", content,
                          std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(content / "shaders"))
        std::ofstream(entry.path()) << "not glsl";

    std::string output;
    EXPECT_EQ(RunClubdoor("",
                          "--screenshot " + temp.File("x.png") + " --frames 2 --content " +
                              content.string() + " --prefs " + temp.File("p.json"),
                          output),
              0)
        << output;
}

}  // namespace
}  // namespace render_test
