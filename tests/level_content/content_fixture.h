#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_command.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"

namespace content_test {

using nlohmann::ordered_json;

using testing_support::RunCommand;
using testing_support::ShippedContent;

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ordered_json ReadJson(const std::filesystem::path& file) {
    return ordered_json::parse(ReadText(file));
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// A small content directory in a temporary folder: the shipped item catalogue, two levels
/// ("level_a" with a cool character, a lame character and a prop; "level_b" with one cool
/// prop) and a set of both with level 0 as the tutorial. Tests change the documents, then
/// Write() them.
class ContentDir {
public:
    ContentDir() : root_(temp_.Path()) {
        std::filesystem::create_directories(root_ / "levels");

        items = ReadJson(ShippedContent() / "items.json");
        levelA = ordered_json::parse(R"({
          "roomPrefab": "room_basic",
          "trackSavedData": {
            "currentScriptUsage": "Track",
            "trackLenght": 40.0,
            "totalCoolness": 0,
            "data": [
              {"type": "MaleCool1", "position": [0, 0, 15], "rotation": [0, 1, 0, 0], "scale": [1, 1, 1]},
              {"type": "MaleLame1", "position": [1, 0, 20], "rotation": [0, 1, 0, 0], "scale": [1, 1, 1]},
              {"type": "Beer", "position": [-1, 0, 25], "rotation": [0, 0, 0, 1], "scale": [2, 2, 2]}
            ]
          }
        })");
        levelA["trackSavedData"]["totalCoolness"] =
            PositiveCoolness({"MaleCool1", "MaleLame1", "Beer"});
        levelB = ordered_json::parse(R"({
          "roomPrefab": "room_basic",
          "trackSavedData": {"currentScriptUsage": "Track", "trackLenght": 30.0, "totalCoolness": 0,
                             "data": [
              {"type": "Beer", "position": [0, 0, 20], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]}
            ]}
        })");
        levelB["trackSavedData"]["totalCoolness"] = PositiveCoolness({"Beer"});
        levelSet =
            ordered_json::parse(R"({"levelSet": ["level_a", "level_b"], "tutorialLevels": [0]})");
    }
    /// The catalogue's coolness of a kind.
    int CoolnessOf(const std::string& kind) const {
        for (const auto& item : items["items"])
            if (item["kind"] == kind) return item["coolness"].get<int>();
        return 0;
    }
    int PositiveCoolness(std::initializer_list<const char*> kinds) const {
        int total = 0;
        for (const char* kind : kinds) total += std::max(0, CoolnessOf(kind));
        return total;
    }

    /// Writes the four documents (overwriting what raw text a test wrote before).
    void Write() const {
        WriteText(root_ / "items.json", items.dump(2));
        WriteText(root_ / "levels" / "level_a.json", levelA.dump(2));
        WriteText(root_ / "levels" / "level_b.json", levelB.dump(2));
        WriteText(root_ / "levelset.json", levelSet.dump(2));
    }

    const std::filesystem::path& Root() const { return root_; }

    ordered_json items;
    ordered_json levelA;
    ordered_json levelB;
    ordered_json levelSet;
    /// Set by tests that changed the files on disk after writing the documents.
    bool written = false;

private:
    testing_support::TempDir temp_;
    std::filesystem::path root_;
};

}  // namespace content_test
