#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "level_content/content_library.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: clubdoor [--help | --version | --validate [--content DIR]]\n"
    "\n"
    "  --help           show this text\n"
    "  --version        print the version\n"
    "  --validate       check the content (items, levels, level set) and report; exits 0 when\n"
    "                   it is clean, 3 when it is not\n"
    "  --content DIR    the content directory (default: the project's assets)\n";

constexpr int kBadUsage = 2;
constexpr int kBadContent = 3;

int BadUsage(const std::string& message) {
    std::fprintf(stderr, "clubdoor: %s\n%s", message.c_str(), kUsage);
    return kBadUsage;
}

/// Loads the whole content as the game does and prints what was found.
int Validate(const std::string& contentDir) {
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    if (!content.Load(contentDir, report)) {
        std::fputs(report.Text().c_str(), stdout);
        std::fprintf(stdout, "content in %s: %zu error%s\n", contentDir.c_str(),
                     report.Errors().size(), report.Errors().size() == 1 ? "" : "s");
        return kBadContent;
    }
    std::string tutorials;
    for (int index : content.TutorialLevels()->Items())
        tutorials += (tutorials.empty() ? "" : ", ") + std::to_string(index);
    std::fprintf(stdout,
                 "content in %s is clean: %zu item kinds, %zu level files, %d levels in the "
                 "set, tutorial levels: %s\n",
                 contentDir.c_str(), content.Catalogue().items.size(), content.Levels().size(),
                 content.LevelSet()->Count(), tutorials.empty() ? "none" : tutorials.c_str());
    return 0;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    bool validate = false;
    std::string contentDir = CLUBDOOR_DEFAULT_CONTENT;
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
        if (argument == "--validate") {
            validate = true;
            continue;
        }
        if (argument == "--content") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                return BadUsage("--content needs a directory");
            contentDir = argv[++i];
            continue;
        }
        return BadUsage("unknown option '" + std::string(argument) + "'");
    }
    if (validate) return Validate(contentDir);
    std::fputs(kUsage, stdout);
    return 0;
}

}  // namespace app
