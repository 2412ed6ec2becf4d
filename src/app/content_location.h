#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the program finds its content and its font when no --content is given.
namespace app {

/// What the search needs to know, apart from the file system.
struct ContentSearch {
    /// The folder of the running program (empty when unknown).
    std::filesystem::path programFolder;
    /// The installed content, relative to the program's folder ("../share/clubdoor").
    std::filesystem::path installedFromProgram;
    /// The build folder this program was built in, and the checkout's content it plays from
    /// there.
    std::filesystem::path buildFolder;
    std::filesystem::path checkoutContent;
};

/// The folders to try, best first: the installed content beside the program, then, for a
/// program that runs inside its build folder (tests, tools/play), the checkout's content. An
/// installed program never falls back to a checkout, so it plays the same wherever a clone is.
std::vector<std::filesystem::path> ContentCandidates(const ContentSearch& search);

/// The first candidate that holds a level set, else the last one (so that the content error
/// names the installed place, or the checkout for a build folder), else the checkout's content.
std::filesystem::path FindContent(const ContentSearch& search);

/// This program's search (its own folder, the install layout and build folder it was built
/// with).
ContentSearch ProgramContentSearch();

/// The interface font the game carries in the content folder `content` (fonts/DejaVuSans.ttf,
/// so that every machine shows the same letters); empty when it is missing.
std::filesystem::path CarriedFont(const std::filesystem::path& content);

}  // namespace app
