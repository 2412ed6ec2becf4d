#include "level_content/room_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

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
constexpr glm::vec3 kRunningScale{2.0f};
constexpr glm::vec3 kRunningEuler{0.0f, -90.0f, 0.0f};

/// Thrown inside the parser only, and turned into a RoomFileError at its edge.
struct Refusal {
    std::string path;
    std::string expected;
};

std::string KindOf(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

[[noreturn]] void Refuse(const std::string& path, const std::string& expected, const json& found) {
    throw Refusal{path, expected + ", found " + KindOf(found)};
}

void CheckKeys(const json& object, const std::string& path,
               std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw Refusal{path + "." + key, "no such key (known: " + [&] {
                              std::string list;
                              for (std::string_view name : known)
                                  list += (list.empty() ? "" : ", ") + std::string(name);
                              return list;
                          }() + ")"};
}

const json& Require(const json& object, const std::string& path, const char* key,
                    const std::string& expected) {
    const auto found = object.find(key);
    if (found == object.end()) throw Refusal{path + "." + key, expected + " (the key is missing)"};
    return *found;
}

float Number(const json& value, const std::string& path) {
    if (!value.is_number()) Refuse(path, "a finite number", value);
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1.0e6)
        throw Refusal{path, "a finite number within +-1000000"};
    return static_cast<float>(number);
}

template <int N>
glm::vec<N, float> Vector(const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != N)
        Refuse(path, "an array of " + std::to_string(N) + " numbers", value);
    glm::vec<N, float> result{0.0f};
    for (int i = 0; i < N; ++i)
        result[i] =
            Number(value[static_cast<std::size_t>(i)], path + "[" + std::to_string(i) + "]");
    return result;
}

RoomBoxRecord Box(const json& value, const std::string& path, const std::string& defaultName) {
    if (!value.is_object()) Refuse(path, "an object with \"position\" and \"size\"", value);
    CheckKeys(value, path, {"name", "position", "size", "color"});
    RoomBoxRecord box;
    box.name = defaultName;
    if (const auto name = value.find("name"); name != value.end()) {
        if (!name->is_string() || name->get<std::string>().empty())
            Refuse(path + ".name", "a non-empty string", *name);
        box.name = name->get<std::string>();
    }
    box.position =
        Vector<3>(Require(value, path, "position", "an array of 3 numbers"), path + ".position");
    box.size =
        Vector<3>(Require(value, path, "size", "an array of 3 positive numbers"), path + ".size");
    for (int i = 0; i < 3; ++i)
        if (box.size[i] <= 0.0f)
            throw Refusal{path + ".size[" + std::to_string(i) + "]", "a positive number"};
    if (const auto color = value.find("color"); color != value.end()) {
        box.color = Vector<4>(*color, path + ".color");
        for (int i = 0; i < 4; ++i)
            if (box.color[i] < 0.0f || box.color[i] > 1.0f)
                throw Refusal{path + ".color[" + std::to_string(i) + "]", "a number in 0..1"};
    }
    return box;
}

RoomRecord ParseRoom(const json& document, const std::string& stem) {
    const std::string root = "$";
    if (!document.is_object()) Refuse(root, "an object describing a room", document);
    CheckKeys(document, root, {"name", "places", "smallWalls", "wall", "floor", "endPosition"});

    RoomRecord record;
    record.name = stem;
    if (const auto name = document.find("name"); name != document.end()) {
        if (!name->is_string() || name->get<std::string>().empty())
            Refuse(root + ".name", "a non-empty string", *name);
        record.name = name->get<std::string>();
    }

    const json& places = Require(document, root, "places", "a non-empty array of places");
    if (!places.is_array() || places.empty())
        Refuse(root + ".places", "a non-empty array of places [x, y, z]", places);
    for (std::size_t i = 0; i < places.size(); ++i)
        record.places.push_back(Vector<3>(places[i], root + ".places[" + std::to_string(i) + "]"));

    if (const auto walls = document.find("smallWalls"); walls != document.end()) {
        if (!walls->is_array()) Refuse(root + ".smallWalls", "an array of walls", *walls);
        for (std::size_t i = 0; i < walls->size(); ++i)
            record.smallWalls.push_back(Box((*walls)[i],
                                            root + ".smallWalls[" + std::to_string(i) + "]",
                                            "SmallWall " + std::to_string(i)));
    }
    record.wall = Box(Require(document, root, "wall", "an object with \"position\" and \"size\""),
                      root + ".wall", "EndWall");
    if (const auto floor = document.find("floor"); floor != document.end())
        record.floor = Box(*floor, root + ".floor", "Floor");
    record.endPosition = Vector<3>(Require(document, root, "endPosition", "an array of 3 numbers"),
                                   root + ".endPosition");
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
    return file + ": " + path + ": expected " + expected;
}

RoomFileResult RoomLibrary::Parse(const std::string& text, const std::string& file) {
    RoomFileResult result;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        result.error = RoomFileError{file, "$", std::string("valid JSON (") + error.what() + ")"};
        return result;
    }
    try {
        result.record = ParseRoom(document, std::filesystem::path(file).stem().string());
    } catch (const Refusal& refusal) {
        result.error = RoomFileError{file, refusal.path, refusal.expected};
    }
    return result;
}

RoomFileResult RoomLibrary::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        RoomFileResult result;
        result.error = RoomFileError{file.string(), "$", "a readable room file"};
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

platform::TemplateRef RoomLibrary::BuildTemplate(const RoomRecord& record) {
    return platform::MakeTemplate(record.name, [record](platform::SceneObject& root) {
        platform::Scene& scene = root.GetScene();
        Room& room = root.AddComponent<Room>();

        platform::SceneObject& end = scene.CreateObject("EndPosition", &root.GetTransform());
        end.GetTransform().SetLocalPosition(record.endPosition);

        platform::SceneObject& club = scene.CreateObject("Club", &root.GetTransform());
        club.GetTransform().SetLocalScale(kRunningScale);
        club.GetTransform().SetLocalEulerAngles(kRunningEuler);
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
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (code) {
        errors.push_back({folder.string(), "$", "a readable folder of room files"});
        return errors;
    }
    std::sort(files.begin(), files.end());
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
