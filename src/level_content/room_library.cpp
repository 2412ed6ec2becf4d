/*
 * Turns room JSON into checked records, and records into templates whose recipe builds the room's
 * object tree under a given root. Text or a file goes through a Reader into ParseRoom, and the
 * faults gather in a ContentReport; a record comes out only when that report holds no error.
 * LoadFolder does this for each file of a folder and hands the accepted records to Add, which
 * stores each one with its template. Find and FindRecord then look rooms up by the record's name,
 * which need not be the file's name.
 */
#include "level_content/room_library.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/content_source.h"
#include "level_content/room.h"
#include "level_content/room_scene_animation.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_registry.h"
#include "platform/world.h"

namespace {

using nlohmann::json;

constexpr const char* kWallShader = "Standard";

using content_json::Describe;
using content_json::Reader;

namespace limits = content_limits;

// Every check below reports its fault and goes on, so a room file lists all of its faults.

std::optional<glm::vec3> Point(Reader& reader, const json& value, const std::string& path) {
    const auto point = reader.Vec3(value, path);
    if (!point) return std::nullopt;
    // Each axis is checked on its own, so a point with two bad axes gives two faults. A coordinate
    // exactly at the limit passes.
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        if (std::abs((*point)[i]) > limits::kRoomCoordinate) {
            reader.Fail(path + "/" + std::to_string(i),
                        "expected a number within +-" +
                            std::to_string(static_cast<int>(limits::kRoomCoordinate)) + ", got " +
                            Describe(value[i]));
            ok = false;
        }
    if (!ok) return std::nullopt;
    return point;
}

// Reads a wall or floor box; a missing name becomes `defaultName` and a missing colour stays the
// record's default. Only a value of the wrong shape returns at once: a bad name does not keep the
// position or the colour from being checked, and `ok` carries the failure to the end.
std::optional<RoomBoxRecord> Box(Reader& reader, const json& value, const std::string& path,
                                 const std::string& defaultName) {
    if (!reader.Object(value, path, {"position", "size"}, {"name", "color"})) return std::nullopt;
    RoomBoxRecord box;
    box.name = defaultName;
    bool ok = true;
    if (value.contains("name")) {
        const auto name = reader.Name(value["name"], path + "/name");
        if (name)
            box.name = *name;
        else
            ok = false;
    }
    const auto position = Point(reader, value["position"], path + "/position");
    auto size = Point(reader, value["size"], path + "/size");
    if (size)
        for (int i = 0; i < 3; ++i)
            if ((*size)[i] <= 0.0f) {
                reader.Fail(path + "/size/" + std::to_string(i),
                            "expected a positive number, got " + Describe(value["size"][i]));
                size.reset();
            }
    if (value.contains("color")) {
        const auto color =
            reader.Numbers(value["color"], path + "/color", 4, "a colour [r, g, b, a] in 0..1");
        if (!color) ok = false;
        // Testing `color` in the condition skips the loop when the value was not four numbers. A
        // channel out of range is still copied, which does no harm because `ok` then drops the
        // whole box.
        for (int i = 0; color && i < 4; ++i) {
            if ((*color)[i] < 0.0f || (*color)[i] > 1.0f) {
                reader.Fail(path + "/color/" + std::to_string(i),
                            "expected a number in 0..1, got " + Describe(value["color"][i]));
                ok = false;
            }
            box.color[i] = (*color)[i];
        }
    }
    if (!position || !size || !ok) return std::nullopt;
    box.position = *position;
    box.size = *size;
    return box;
}

// Fills a record from the document; `stem` is the room's name when the document gives none. A part
// that fails is simply left out while reading goes on, and the count at the end decides whether
// the record is returned at all.
std::optional<RoomRecord> ParseRoom(Reader& reader, const json& document, const std::string& stem) {
    if (!reader.Object(document, "", {"places", "wall", "endPosition"},
                       {"name", "smallWalls", "floor"}))
        return std::nullopt;
    RoomRecord record;
    record.name = stem;
    if (document.contains("name")) {
        if (const auto name = reader.Name(document["name"], "/name")) record.name = *name;
    } else {
        // The file's name stands in for the room's, so it must be a name too.
        reader.Name(json(stem), "/name");
    }
    const json& places = document["places"];
    // A bad place is skipped, which would shift the ones after it, but its fault also discards the
    // record. In a returned record, places[i] is therefore always entry i of the file.
    if (reader.Array(places, "/places", limits::kRoomPlaces, "an array of places [x, y, z]",
                     /*allowEmpty=*/false))
        for (std::size_t i = 0; i < places.size(); ++i)
            if (const auto place = Point(reader, places[i], "/places/" + std::to_string(i)))
                record.places.push_back(*place);
    if (document.contains("smallWalls")) {
        const json& walls = document["smallWalls"];
        if (reader.Array(walls, "/smallWalls", limits::kRoomWalls, "an array of walls"))
            for (std::size_t i = 0; i < walls.size(); ++i)
                if (const auto wall = Box(reader, walls[i], "/smallWalls/" + std::to_string(i),
                                          "SmallWall " + std::to_string(i)))
                    record.smallWalls.push_back(*wall);
    }
    if (const auto wall = Box(reader, document["wall"], "/wall", "EndWall")) record.wall = *wall;
    if (document.contains("floor"))
        if (const auto floor = Box(reader, document["floor"], "/floor", "Floor"))
            record.floor = *floor;
    if (const auto end = Point(reader, document["endPosition"], "/endPosition"))
        record.endPosition = *end;
    // Point and Box report through this same reader, so the count covers their faults too. Without
    // this check a room could come out with missing places or with the default end wall.
    if (reader.Faults() > 0) return std::nullopt;
    return record;
}

/// One unit box shared by every wall and floor; the transform's scale gives each its size.
const std::shared_ptr<const platform::Mesh>& UnitBox() {
    // Built on first use and kept for the rest of the run, since the static holds its own
    // reference.
    static const std::shared_ptr<const platform::Mesh> box = platform::Mesh::Box(glm::vec3(1.0f));
    return box;
}

platform::SceneObject& BuildBox(platform::SceneObject& parent, const RoomBoxRecord& box) {
    platform::SceneObject& object =
        parent.GetScene().CreateObject(box.name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(box.position);
    // The mesh measures one unit on each side, so the size serves directly as the scale: a size of
    // [4, 3, 0.5] makes a box 4 by 3 by 0.5 in the parent's frame.
    object.GetTransform().SetLocalScale(box.size);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.mesh = UnitBox();
    // Each box gets a material of its own because the colour is written into it; with one shared
    // material, every box would show the colour set last.
    renderer.sharedMaterial =
        std::make_shared<platform::Material>(parent.GetWorld().Shaders().Find(kWallShader));
    renderer.sharedMaterial->SetMainColor(box.color);
    return object;
}

}  // namespace

std::string RoomFileError::Message() const {
    return file + ": " + path + ": " + expected;
}

namespace {

// The room of a parsed document, or every fault of the report ("/" for the whole document).
RoomFileResult RoomOrFaults(Reader& reader, const ContentReport& report,
                            const std::optional<json>& document,
                            const std::filesystem::path& file) {
    RoomFileResult result;
    // The stem is taken even when `file` is only a label given to Parse: "rooms/disco.json" offers
    // "disco" as the name. Without a parsed document the result stays empty and the report says
    // why.
    if (document) result.record = ParseRoom(reader, *document, file.stem().string());
    if (!report.Ok()) result.record.reset();
    return result;
}

// Copies the errors out of the report, which lives only as long as the calling function. Warnings
// are not passed on, and the empty pointer of a whole document is written as "/".
RoomFileResult WithErrors(RoomFileResult result, const ContentReport& report) {
    for (const ContentError& fault : report.Errors())
        result.errors.push_back(
            RoomFileError{fault.file, fault.path.empty() ? "/" : fault.path, fault.message});
    return result;
}

}  // namespace

RoomFileResult RoomLibrary::Parse(std::string_view text, const std::string& file) {
    ContentReport report;
    RoomFileResult result;
    {
        Reader reader(file, report);  // adds its count of unlisted faults when it goes
        result = RoomOrFaults(reader, report, reader.ParseText(text), file);
    }
    // The reader is gone by now, so what it adds to the report on destruction is included.
    return WithErrors(std::move(result), report);
}

RoomFileResult RoomLibrary::ReadFile(const std::filesystem::path& file,
                                     const std::filesystem::path& folder) {
    ContentReport report;
    RoomFileResult result;
    {
        Reader reader(file, report);
        result =
            RoomOrFaults(reader, report, reader.Parse(file, limits::kRoomFileBytes, folder), file);
    }
    return WithErrors(std::move(result), report);
}

platform::TemplateRef RoomLibrary::BuildTemplate(const RoomRecord& record) {
    // The record is captured by value: the template outlives this call, and the caller's record
    // may have changed or gone by the time the recipe runs.
    return platform::MakeTemplate(record.name, [record](platform::SceneObject& root) {
        platform::Scene& scene = root.GetScene();
        Room& room = root.AddComponent<Room>();

        // Stands beside the club, not below it: as a child it would take on the club's scale and
        // turn, and would move along whenever the club is moved.
        platform::SceneObject& end = scene.CreateObject("EndPosition", &root.GetTransform());
        end.GetTransform().SetLocalPosition(record.endPosition);

        platform::SceneObject& club = scene.CreateObject("Club", &root.GetTransform());
        club.GetTransform().SetLocalPosition(RoomSceneAnimation::kRunningPosition);
        club.GetTransform().SetLocalScale(RoomSceneAnimation::kRunningScale);
        club.GetTransform().SetLocalEulerAngles(RoomSceneAnimation::kRunningEuler);
        RoomSceneAnimation& animation = club.AddComponent<RoomSceneAnimation>();
        animation.roomEndPosition = end.GetTransform();

        if (record.floor) animation.floor = BuildBox(club, *record.floor);

        // The holder gets no offset or scale of its own, so the places below it read in the club's
        // frame.
        platform::SceneObject& places = scene.CreateObject("Places", &club.GetTransform());
        room.placeholdersParent = places.GetTransform();
        animation.places = places.GetTransform();
        room.placeholders.reserve(record.places.size());
        for (std::size_t i = 0; i < record.places.size(); ++i) {
            platform::SceneObject& place =
                scene.CreateObject("Place " + std::to_string(i), &places.GetTransform());
            // Leave the place without children: Room counts a place that has a child as taken and
            // would never send a guest there.
            place.GetTransform().SetLocalPosition(record.places[i]);
            room.placeholders.emplace_back(place.GetTransform());
        }

        for (const RoomBoxRecord& wall : record.smallWalls)
            animation.smallWalls.emplace_back(BuildBox(club, wall));
        platform::SceneObject& endWall = BuildBox(club, record.wall);
        endWall.SetActive(false);
        animation.wall = endWall;
        // Room for every guest, so the end of a level does not allocate for them.
        animation.ReserveArrivals(record.places.size());
    });
}

void RoomLibrary::Add(const RoomRecord& record) {
    Entry entry{record, BuildTemplate(record)};
    for (Entry& existing : rooms_)
        if (existing.record.name == record.name) {
            // Replacing in place keeps the room's position, and with it the order of Templates().
            existing = std::move(entry);
            return;
        }
    rooms_.push_back(std::move(entry));
}

std::vector<RoomFileError> RoomLibrary::LoadFolder(const std::filesystem::path& folder,
                                                   const std::filesystem::path& contentDir) {
    std::vector<RoomFileError> errors;
    std::string fault;
    const std::vector<std::filesystem::path> files =
        content_source::JsonEntries(folder, limits::kRoomFiles, fault);
    // A fault of the listing does not end the load; the files it still returned are read as usual.
    if (!fault.empty()) errors.push_back({folder.string(), "/", fault});
    // Which file each room name came from: two rooms of one name would leave a level's room
    // up to the file order.
    std::map<std::string, std::string> fileOfName;
    for (const auto& file : files) {
        RoomFileResult result = ReadFile(file, contentDir.empty() ? folder : contentDir);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        if (!result.record) continue;
        // When the name is taken, emplace changes nothing and `earlier` points at the first file,
        // so each later duplicate is reported against that one. Only this call's files are
        // tracked: a room of the same name from an earlier Add or LoadFolder is replaced without
        // an error.
        const auto [earlier, added] = fileOfName.emplace(result.record->name, file.string());
        if (!added) {
            errors.push_back({file.string(), "/name",
                              "expected a room name used once, got " +
                                  content_json::Quote(result.record->name) +
                                  ", the name of the room of " + earlier->second + " too"});
            continue;
        }
        Add(*result.record);
    }
    return errors;
}

platform::TemplateRef RoomLibrary::Find(const std::string& name) const {
    // Add keeps names unique, so the first match is the only one.
    for (const Entry& entry : rooms_)
        if (entry.record.name == name) return entry.recipe;
    return nullptr;
}

// The pointer leads into `rooms_`, whose storage a later Add may move or overwrite. Use it before
// the next Add or LoadFolder, or copy the record.
const RoomRecord* RoomLibrary::FindRecord(const std::string& name) const {
    for (const Entry& entry : rooms_)
        if (entry.record.name == name) return &entry.record;
    return nullptr;
}
