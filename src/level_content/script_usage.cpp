/*
 * Converts level usages to their names and back; names must match exactly, case included, and
 * other text gives nullopt.
 */
#include "level_content/script_usage.h"

std::string_view ScriptUsageName(ScriptUsage usage) {
    switch (usage) {
        case ScriptUsage::Room:
            return "Room";
        case ScriptUsage::Track:
            return "Track";
    }
    return "?";
}

std::optional<ScriptUsage> ScriptUsageFromName(std::string_view name) {
    if (name == "Room") return ScriptUsage::Room;
    if (name == "Track") return ScriptUsage::Track;
    return std::nullopt;
}
