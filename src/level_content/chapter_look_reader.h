#pragma once

#include "level_content/content_reader.h"
#include "level_content/level_data.h"

/// Reads the optional look parts of the chapter at `at` (`/chapters/N`) into `look`:
/// `"light": {"color", "intensity", "fog"}`, `"room": {"floor", "backWall", "neon", "neonLow",
/// "discoBall", "lamps"}` and `"music": {"tempo", "key", "groove"}`. A key left out keeps the
/// first chapter's value. False when a fault was reported.
bool ReadChapterLookParts(content_json::Reader& reader, const content_json::json& entry,
                          const std::string& at, ChapterLook& look);

/// The grooves the music of a chapter may name, as content spells them.
const char* MusicGrooveName(MusicGroove groove);
