#pragma once

#include <filesystem>

#include "level_content/content_report.h"

/// Finds the line and column of every fault and warning of `report` that has none yet: those
/// found after their file was read (a total that does not match the catalogue, a level set
/// naming a missing level, a room name used twice). Each such file is read again, as content is
/// (a regular file inside `contentDir`, within the largest size cap), once for all its faults;
/// a fault of a whole file, or of a file that cannot be read again, is placed at 1:1.
void LocateFaults(ContentReport& report, const std::filesystem::path& contentDir);
