#include "level_content/room_library.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "level_content/content_reader.h"
#include "level_content/room.h"
#include "level_content/room_scene_animation.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/shader_registry.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace {

using nlohmann::json;

constexpr const char* kWallShader = "Standard";

using content_json::Describe;
using content_json::Reader;

constexpr float kLargestCoordinate = 1.0e6f;

std::optional<glm::vec3> Point(Reader& reader, const json& value, const std::string& path) {
    const auto point = reader.Vec3(value, path);
    if (!point) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (std::abs((*point)[i]) > kLargestCoordinate) {
            reader.Fail(path + "/" + std::to_string(i),
                        "expected a number within +-1000000, got " + Describe(value[i]));
            return std::nullopt;
        }
    return point;
}

std::optional<RoomBoxRecord> Box(Reader& reader, const json& value, const std::string& path,
                                 const std::string& defaultName) {
    if (!reader.Object(value, path, {"position", "size"}, {"name", "color"})) return std::nullopt;
    RoomBoxRecord box;
    box.name = defaultName;
    if (value.contains("name")) {
        const auto name = reader.String(value["name"], path + "/name");
        if (!name) return std::nullopt;
        box.name = *name;
    }
    const auto position = Point(reader, value["position"], path + "/position");
    const auto size = Point(reader, value["size"], path + "/size");
    if (!position || !size) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if ((*size)[i] <= 0.0f) {
            reader.Fail(path + "/size/" + std::to_string(i),
                        "expected a positive number, got " + Describe(value["size"][i]));
            return std::nullopt;
        }
    box.position = *position;
    box.size = *size;
    if (value.contains("color")) {
        const auto color =
            reader.Numbers(value["color"], path + "/color", 4, "a colour [r, g, b, a] in 0..1");
        if (!color) return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            if ((*color)[i] < 0.0f || (*color)[i] > 1.0f) {
                reader.Fail(path + "/color/" + std::to_string(i),
                            "expected a number in 0..1, got " + Describe(value["color"][i]));
                return std::nullopt;
            }
            box.color[i] = (*color)[i];
        }
    }
    return box;
}

std::optional<RoomRecord> ParseRoom(Reader& reader, const json& document, const std::string& stem) {
    if (!reader.Object(document, "", {"places", "wall", "endPosition"},
                       {"name", "smallWalls", "floor"}))
        return std::nullopt;
    RoomRecord record;
    record.name = stem;
    if (document.contains("name")) {
        const auto name = reader.String(document["name"], "/name");
        if (!name) return std::nullopt;
        record.name = *name;
    }
    const json& places = document["places"];
    if (!places.is_array() || places.empty()) {
        reader.Fail("/places",
                    "expected a non-empty array of places [x, y, z], got " + Describe(places));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto place = Point(reader, places[i], "/places/" + std::to_string(i));
        if (!place) return std::nullopt;
        record.places.push_back(*place);
    }
    if (document.contains("smallWalls")) {
        const json& walls = document["smallWalls"];
        if (!walls.is_array()) {
            reader.Fail("/smallWalls", "expected an array of walls, got " + Describe(walls));
            return std::nullopt;
        }
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const auto wall = Box(reader, walls[i], "/smallWalls/" + std::to_string(i),
                                  "SmallWall " + std::to_string(i));
            if (!wall) return std::nullopt;
            record.smallWalls.push_back(*wall);
        }
    }
    const auto wall = Box(reader, document["wall"], "/wall", "EndWall");
    if (!wall) return std::nullopt;
    record.wall = *wall;
    if (document.contains("floor")) {
        const auto floor = Box(reader, document["floor"], "/floor", "Floor");
        if (!floor) return std::nullopt;
        record.floor = *floor;
    }
    const auto end = Point(reader, document["endPosition"], "/endPosition");
    if (!end) return std::nullopt;
    record.endPosition = *end;
    return record;
}

/// One unit box shared by every wall and floor; the transform's scale gives each its size.
const std::shared_ptr<const platform::Mesh>& UnitBox() {
    static const std::shared_ptr<const platform::Mesh> box = platform::Mesh::Box(glm::vec3(1.0f));
    return box;
}

platform::SceneObject& BuildBox(platform::SceneObject& parent, const RoomBoxRecord& box) {
    platform::SceneObject& object =
        parent.GetScene().CreateObject(box.name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(box.position);
    object.GetTransform().SetLocalScale(box.size);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.mesh = UnitBox();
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

// The room of a parsed document, or the first fault of the report ("/" for the whole document).
RoomFileResult RoomOrFirstFault(Reader& reader, const ContentReport& report,
                                const std::optional<json>& document,
                                const std::filesystem::path& file) {
    RoomFileResult result;
    if (document) result.record = ParseRoom(reader, *document, file.stem().string());
    if (!report.Ok()) {
        const ContentError& fault = report.Errors().front();
        result.record.reset();
        result.error =
            RoomFileError{fault.file, fault.path.empty() ? "/" : fault.path, fault.message};
    }
    return result;
}

}  // namespace

RoomFileResult RoomLibrary::Parse(const std::string& text, const std::string& file) {
    ContentReport report;
    Reader reader(file, report);
    return RoomOrFirstFault(reader, report, reader.ParseText(text), file);
}

RoomFileResult RoomLibrary::ReadFile(const std::filesystem::path& file) {
    ContentReport report;
    Reader reader(file, report);
    return RoomOrFirstFault(reader, report, reader.Parse(file), file);
}

platform::TemplateRef RoomLibrary::BuildTemplate(const RoomRecord& record) {
    return platform::MakeTemplate(record.name, [record](platform::SceneObject& root) {
        platform::Scene& scene = root.GetScene();
        Room& room = root.AddComponent<Room>();

        platform::SceneObject& end = scene.CreateObject("EndPosition", &root.GetTransform());
        end.GetTransform().SetLocalPosition(record.endPosition);

        platform::SceneObject& club = scene.CreateObject("Club", &root.GetTransform());
        club.GetTransform().SetLocalPosition(RoomSceneAnimation::kRunningPosition);
        club.GetTransform().SetLocalScale(RoomSceneAnimation::kRunningScale);
        club.GetTransform().SetLocalEulerAngles(RoomSceneAnimation::kRunningEuler);
        RoomSceneAnimation& animation = club.AddComponent<RoomSceneAnimation>();
        animation.roomEndPosition = end.GetTransform();

        if (record.floor) BuildBox(club, *record.floor);

        platform::SceneObject& places = scene.CreateObject("Places", &club.GetTransform());
        room.placeholdersParent = places.GetTransform();
        room.placeholders.reserve(record.places.size());
        for (std::size_t i = 0; i < record.places.size(); ++i) {
            platform::SceneObject& place =
                scene.CreateObject("Place " + std::to_string(i), &places.GetTransform());
            place.GetTransform().SetLocalPosition(record.places[i]);
            room.placeholders.emplace_back(place.GetTransform());
        }

        for (const RoomBoxRecord& wall : record.smallWalls)
            animation.smallWalls.emplace_back(BuildBox(club, wall));
        platform::SceneObject& endWall = BuildBox(club, record.wall);
        endWall.SetActive(false);
        animation.wall = endWall;
    });
}

void RoomLibrary::Add(const RoomRecord& record) {
    Entry entry{record, BuildTemplate(record)};
    for (Entry& existing : rooms_)
        if (existing.record.name == record.name) {
            existing = std::move(entry);
            return;
        }
    rooms_.push_back(std::move(entry));
}

std::vector<RoomFileError> RoomLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<RoomFileError> errors;
    std::error_code code;
    const std::vector<std::filesystem::path> files = content_json::JsonFilesIn(folder, code);
    if (code) {
        errors.push_back({folder.string(), "/", "expected a readable folder of room files"});
        return errors;
    }
    for (const auto& file : files) {
        RoomFileResult result = ReadFile(file);
        if (result.error)
            errors.push_back(*result.error);
        else
            Add(*result.record);
    }
    return errors;
}

platform::TemplateRef RoomLibrary::Find(const std::string& name) const {
    for (const Entry& entry : rooms_)
        if (entry.record.name == name) return entry.recipe;
    return nullptr;
}

const RoomRecord* RoomLibrary::FindRecord(const std::string& name) const {
    for (const Entry& entry : rooms_)
        if (entry.record.name == name) return &entry.record;
    return nullptr;
}
