#include "app/content_location.h"

#if CLUBDOOR_HAS_SDL
#include "platform/backends/sdl/program_folder.h"
#endif

// The install layout and build folder come from the build (cmake/packaging.cmake); the
// browser's page has neither and reads its packed /assets.
#ifndef CLUBDOOR_CONTENT_FROM_PROGRAM
#define CLUBDOOR_CONTENT_FROM_PROGRAM ""
#endif
#ifndef CLUBDOOR_BUILD_FOLDER
#define CLUBDOOR_BUILD_FOLDER ""
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

// Whether `folder` is `root` or lies under it, links resolved.
bool IsWithin(const fs::path& folder, const fs::path& root) {
    if (folder.empty() || root.empty()) return false;
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(folder, error);
    if (error) return false;
    const fs::path outer = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

bool HoldsLevelSet(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "levelset.json", error);
}

}  // namespace

std::vector<fs::path> ContentCandidates(const ContentSearch& search) {
    std::vector<fs::path> candidates;
    if (!search.programFolder.empty() && !search.installedFromProgram.empty())
        candidates.push_back(
            (search.programFolder / search.installedFromProgram).lexically_normal());
    if (!search.checkoutContent.empty() && IsWithin(search.programFolder, search.buildFolder))
        candidates.push_back(search.checkoutContent);
    return candidates;
}

fs::path FindContent(const ContentSearch& search) {
    const std::vector<fs::path> candidates = ContentCandidates(search);
    for (const fs::path& candidate : candidates)
        if (HoldsLevelSet(candidate)) return candidate;
    // None holds content: the error names the place this program would read.
    if (!candidates.empty()) return candidates.back();
    return search.checkoutContent;
}

ContentSearch ProgramContentSearch() {
    ContentSearch search;
#if CLUBDOOR_HAS_SDL
    search.programFolder = platform::sdl::ProgramFolder();
#endif
    search.installedFromProgram = CLUBDOOR_CONTENT_FROM_PROGRAM;
    search.buildFolder = CLUBDOOR_BUILD_FOLDER;
    search.checkoutContent = CLUBDOOR_DEFAULT_CONTENT;
    return search;
}

fs::path CarriedFont(const fs::path& content) {
    const fs::path file = content / "fonts" / "DejaVuSans.ttf";
    std::error_code error;
    return fs::is_regular_file(file, error) ? file : fs::path();
}

}  // namespace app
