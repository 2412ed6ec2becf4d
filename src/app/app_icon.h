#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's icon, drawn from the club's own look: the brass door under its neon sign on
// the red carpet, on the night's purple. One drawing gives the window's icon, the PNG sizes
// and the SVG that the desktop's menu shows.
namespace app {

/// The icon as `size` x `size` RGBA pixels (rows from the top, 4 bytes a pixel), smoothed
/// edges; size 1 to 1024 (others give an empty picture).
std::vector<std::uint8_t> IconPixels(int size);

/// The same drawing as an SVG document on a 256-unit square.
std::string IconSvg();

}  // namespace app
