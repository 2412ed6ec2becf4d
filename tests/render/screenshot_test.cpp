#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "render_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

using testing_support::RunCommand;

using Screenshot = RenderTest;

// The whole game through the renderer: the picture of level 0 while the greedy player plays.
TEST_F(Screenshot, WritesThePictureOfARunningLevel) {
    const testing_support::TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    const std::filesystem::path png = dir / "level0.png";
    // The GL driver leaves a little memory behind when the process unloads it, in frames the
    // leak checker cannot name any more; the game's own leaks are checked by the other tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string environment =
        "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    std::string output;
    const int status = RunCommand(environment + CLUBDOOR_BINARY + " --screenshot " + png.string() +
                                      " --autoplay --force-level 0 --size 135x240 --prefs " +
                                      (dir / "prefs.json").string() + " --log-level error",
                                  output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("frames=120"), std::string::npos) << output;
    EXPECT_NE(output.find("size=135x240"), std::string::npos) << output;
    // The last frame's draw calls: the track, the door, the items and the HUD in a few.
    const std::size_t draws = output.find(" draws=");
    ASSERT_NE(draws, std::string::npos) << output;
    const int count = std::atoi(output.c_str() + draws + 7);
    EXPECT_GT(count, 0) << output;
    EXPECT_LE(count, 50) << output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << png;
    ASSERT_EQ(width, 135);
    ASSERT_EQ(height, 240);
    auto at = [&](int x, int y) {  // from the top-left, as the file stores rows
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    // The pause button (480, 60 on the 540 x 960 screen) is the HUD's pink.
    const glm::vec4 pause = at(120, 15);
    EXPECT_GT(pause.r, 0.7f);
    EXPECT_LT(pause.g, 0.5f);
    // The lower middle is the dark track, not the black of an empty picture.
    const glm::vec4 track = at(67, 225);
    EXPECT_GT(track.r + track.g + track.b, 0.03f);
    EXPECT_LT(track.r + track.g + track.b, 0.8f);
    stbi_image_free(pixels);
}

// The game starts under a covered screen: its first picture is all black, whatever the fade's
// easing would make of one frame.
TEST_F(Screenshot, TheFirstFrameIsFullyCovered) {
    const testing_support::TempDir temp;
    const std::filesystem::path png = temp.Path() / "first.png";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string environment =
        "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    std::string output;
    const int status = RunCommand(environment + CLUBDOOR_BINARY + " --screenshot " + png.string() +
                                      " --frames 1 --size 135x240 --prefs " +
                                      (temp.Path() / "prefs.json").string() + " --log-level error",
                                  output);
    ASSERT_EQ(status, 0) << output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << png;
    long sum = 0;
    for (long i = 0; i < static_cast<long>(width) * height * 3; ++i) sum += pixels[i];
    stbi_image_free(pixels);
    EXPECT_EQ(sum, 0) << "mean brightness " << static_cast<double>(sum) / (width * height * 3);
}

}  // namespace
}  // namespace render_test
