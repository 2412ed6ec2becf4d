#pragma once

#include <filesystem>
#include <string>

namespace platform::sdl {

/// The font file of every text label, found through fontconfig: its best match for a
/// sans-serif face, wherever this machine keeps its fonts. Empty, with the reason in `error`,
/// when fontconfig knows no font file (fontconfig reads FONTCONFIG_FILE, so a test can hand it
/// a configuration without fonts).
std::filesystem::path FindInterfaceFont(std::string& error);

/// `carried` (the font the game ships) when that file exists, else fontconfig's choice as above.
std::filesystem::path FindInterfaceFont(const std::filesystem::path& carried, std::string& error);

}  // namespace platform::sdl
