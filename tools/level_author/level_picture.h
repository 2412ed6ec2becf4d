#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "level_content/content_files.h"
#include "level_content/tuning.h"

namespace level_author {

/// How a level's top view is laid out: the track runs left to right (+z) in rows of
/// `rowLength` units, the door's right (+x) downwards.
struct PictureOptions {
    float pixelsPerUnit = 16.0f;
    float rowLength = 50.0f;
};

/// RGBA pixels, rows from the top down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A level seen from above: the track with a mark every 10 units and its distance at the start
/// of each row; the door's lane (the travel of its centre); the door at its start, with its
/// opening; every item in its kind's colour (a disc for a character, a square for a prop),
/// ringed green when it is cool and red when it is lame; the walls of lame characters as bars
/// joining them, gaps left open; the tutorial stops as yellow lines; the end trigger as a
/// chequered band.
Picture DrawLevel(const LevelFile& level, const ItemCatalogueFile& catalogue, const Tuning& tuning,
                  const PictureOptions& options = {});

/// Writes the picture as a PNG file; false with the reason in `error`.
bool WritePicture(const std::filesystem::path& file, const Picture& picture, std::string& error);

}  // namespace level_author
