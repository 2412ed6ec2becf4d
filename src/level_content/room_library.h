#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object_template.h"

/// A box of a club room (a wall or the floor), in the club's own frame.
struct RoomBoxRecord {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
};

/// A club room as read from assets/rooms/<name>.json.
///
/// The built template is
///   <name>            root: Room
///     EndPosition     where the club stands at the end of a level (relative to the root)
///     Club            RoomSceneAnimation; scale 2, turned -90 degrees (the running placement)
///       Floor         (when given)
///       Places        the Room's placeholdersParent
///         Place 0..   the standing places
///       <smallWalls>  shown while the level runs
///       <wall>        shown at the end of the level (built inactive)
/// Places, walls and floor are in the Club's frame; `endPosition` is in the root's frame.
struct RoomRecord {
    std::string name;
    std::vector<glm::vec3> places;
    std::vector<RoomBoxRecord> smallWalls;
    RoomBoxRecord wall;
    std::optional<RoomBoxRecord> floor;
    glm::vec3 endPosition{0.0f};
};

/// What went wrong reading a room file: the file, the JSON pointer ("/" is the document) and
/// what was expected there (the text starts with "expected").
struct RoomFileError {
    std::string file;
    std::string path;
    std::string expected;

    /// "<file>: <path>: <expected>".
    std::string Message() const;
};

/// The outcome of reading one room file: a record, or every fault found in it.
struct RoomFileResult {
    std::optional<RoomRecord> record;
    std::vector<RoomFileError> errors;
};

/// Reads and checks club room files and turns them into object templates. Content is never
/// trusted: every field is checked, unknown keys are refused, and a bad file yields an error
/// naming the file, the JSON path and what was expected, never a half-built room.
class RoomLibrary {
public:
    /// Reads one room file: a regular file inside `folder` (its own folder when empty) within
    /// content_limits::kRoomFileBytes. A room without a "name" takes the file's stem.
    static RoomFileResult ReadFile(const std::filesystem::path& file,
                                   const std::filesystem::path& folder = {});
    /// Parses room JSON text; `file` only names the source in errors.
    static RoomFileResult Parse(std::string_view text, const std::string& file);
    /// A template whose root carries a Room (see RoomRecord for its layout).
    static platform::TemplateRef BuildTemplate(const RoomRecord& record);

    /// Loads every *.json of `folder` in name order, each a regular file inside `contentDir`
    /// (`folder` when empty); returns the errors (empty when all loaded). Rooms of files with
    /// errors are left out, and so is a second room of a name already loaded.
    std::vector<RoomFileError> LoadFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& contentDir = {});
    /// Adds a room; a room of the same name is replaced.
    void Add(const RoomRecord& record);

    /// The template of the room named `name`, or nullptr.
    platform::TemplateRef Find(const std::string& name) const;
    const RoomRecord* FindRecord(const std::string& name) const;
    std::size_t Count() const { return rooms_.size(); }
    /// Every room's template, in the order the rooms were added.
    std::vector<platform::TemplateRef> Templates() const {
        std::vector<platform::TemplateRef> templates;
        for (const Entry& entry : rooms_) templates.push_back(entry.recipe);
        return templates;
    }

private:
    struct Entry {
        RoomRecord record;
        platform::TemplateRef recipe;
    };
    std::vector<Entry> rooms_;
};
