#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: clubdoor [--help | --version]\n"
    "\n"
    "  --help       show this text\n"
    "  --version    print the version\n";

}  // namespace

int RunCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("clubdoor %s\n", CLUBDOOR_VERSION);
            return 0;
        }
        std::fprintf(stderr, "clubdoor: unknown option '%.*s'\n%s",
                     static_cast<int>(argument.size()), argument.data(), kUsage);
        return 2;
    }
    std::fputs(kUsage, stdout);
    return 0;
}

}  // namespace app
