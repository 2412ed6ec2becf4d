#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// What a level record describes.
enum class ScriptUsage : std::int32_t {
    /// The furnishing of a club room.
    Room = 0,
    /// The items on a track.
    Track = 1,
};

/// "Room" or "Track"; "?" for a value outside the list.
std::string_view ScriptUsageName(ScriptUsage usage);
std::optional<ScriptUsage> ScriptUsageFromName(std::string_view name);
