/*
 * Gives faults without a position a line and column by turning their JSON pointer into an offset
 * in the file's text; errors and warnings share one cache of texts.
 */
#include "level_content/locate_faults.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "level_content/content_limits.h"
#include "level_content/content_source.h"
#include "level_content/json_position.h"

namespace {

// The kind of file is not known from a fault, so one cap has to fit them all.
std::size_t LargestFileBytes() {
    namespace limits = content_limits;
    return std::max({limits::kItemsFileBytes, limits::kLevelFileBytes, limits::kLevelSetFileBytes,
                     limits::kRoomFileBytes, limits::kTuningFileBytes});
}

}  // namespace

void LocateFaults(ContentReport& report, const std::filesystem::path& contentDir) {
    std::map<std::string, std::optional<std::string>> texts;  // by file, read once
    const auto locate = [&](ContentError& fault) {
        if (fault.line > 0) return;
        // Set first, so that every early return below leaves 1:1.
        fault.line = 1;
        fault.column = 1;
        if (fault.path.empty() || fault.path == "/") return;
        auto [entry, added] = texts.try_emplace(fault.file);
        // A failed read stays in the map as an empty optional, so the file's other faults do not
        // try it again.
        if (added) {
            std::string unreadable;
            entry->second =
                content_source::ReadFile(fault.file, contentDir, LargestFileBytes(), unreadable);
        }
        if (!entry->second) return;
        const auto position = content_json::PositionOf(
            *entry->second, content_json::OffsetOfPointer(*entry->second, fault.path));
        fault.line = position.line;
        fault.column = position.column;
    };
    for (ContentError& error : report.Errors()) locate(error);
    for (ContentError& warning : report.Warnings()) locate(warning);
}
