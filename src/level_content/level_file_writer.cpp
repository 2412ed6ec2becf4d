// The level file as the authoring tool writes it.
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "level_content/content_files.h"

namespace {

/// A float as a decimal of at most six places, kept as a double so the JSON writer prints it
/// that way ("0.3", not "0.30000001192092896"). Six places are far finer than placement needs,
/// and they make a recapture write back exactly what it read.
double Shortest(float value) {
    // For 0.3f the product is about 300000.012, which rounds to 300000 and divides back to the
    // double nearest 0.3. Widening first keeps the product from being rounded to a float.
    const double rounded = std::round(static_cast<double>(value) * 1e6) / 1e6;
    // A tiny negative such as -0.0000001 rounds to -0.0, which compares equal to 0.0 and is
    // replaced by the positive zero.
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0" in files
}

nlohmann::ordered_json Array(std::initializer_list<float> values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (float value : values) array.push_back(Shortest(value));
    return array;
}

}  // namespace

// Applies to a record in memory the rounding that LevelFileText applies on writing. The two have
// to stay in step: a float added to the written record needs its line here too. The rotation is
// rounded part by part and not normalised again.
CharacterData RoundedForFile(const CharacterData& record) {
    const auto round = [](float value) { return static_cast<float>(Shortest(value)); };
    CharacterData rounded = record;
    for (int i = 0; i < 3; ++i) {
        rounded.position[i] = round(record.position[i]);
        rounded.scale[i] = round(record.scale[i]);
    }
    for (int i = 0; i < 4; ++i) rounded.rotation[i] = round(record.rotation[i]);
    rounded.slide.amplitude = round(record.slide.amplitude);
    rounded.slide.period = round(record.slide.period);
    rounded.slide.phase = round(record.slide.phase);
    return rounded;
}

// The outer layout is put together by hand, while names, texts and numbers go through dump() for
// their quoting and escaping. dump() throws on strings that are not valid UTF-8. The ordered json
// keeps members in the order they are set here, where the plain one would sort them by key.
std::string LevelFileText(const LevelFile& level) {
    using ordered = nlohmann::ordered_json;
    // One item record per line keeps the files short and their diffs readable.
    std::string text = "{\n  \"roomPrefab\": " + ordered(level.roomPrefab).dump() + ",\n";
    if (!level.tutorialStops.empty()) {
        text += "  \"tutorialStops\": [";
        for (std::size_t i = 0; i < level.tutorialStops.size(); ++i) {
            ordered stop = ordered::object();
            stop["z"] = Shortest(level.tutorialStops[i].z);
            stop["text"] = level.tutorialStops[i].text;
            text += std::string(i ? "," : "") + "\n    " + stop.dump();
        }
        text += "\n  ],\n";
    }
    text += "  \"trackSavedData\": {\n";
    text += "    \"currentScriptUsage\": " +
            ordered(std::string(ScriptUsageName(level.currentScriptUsage))).dump() + ",\n";
    text += "    \"trackLenght\": " + ordered(Shortest(level.trackLenght)).dump() + ",\n";
    text += "    \"totalCoolness\": " + ordered(level.totalCoolness).dump() + ",\n";
    text += "    \"data\": [";
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const CharacterData& item = level.data[i];
        ordered record = ordered::object();
        record["type"] = std::string(ItemTypeName(item.type));
        record["position"] = Array({item.position.x, item.position.y, item.position.z});
        record["rotation"] =
            Array({item.rotation.x, item.rotation.y, item.rotation.z, item.rotation.w});
        record["scale"] = Array({item.scale.x, item.scale.y, item.scale.z});
        // A still item is written without a slide, because the reader refuses an amplitude of 0.
        // The phase is likewise left out at 0, the value the reader assumes without one.
        if (item.slide.Moves()) {
            ordered slide = ordered::object();
            slide["amplitude"] = Shortest(item.slide.amplitude);
            slide["period"] = Shortest(item.slide.period);
            if (item.slide.phase != 0.0f) slide["phase"] = Shortest(item.slide.phase);
            record["slide"] = slide;
        }
        text += std::string(i ? "," : "") + "\n      " + record.dump();
    }
    text += level.data.empty() ? "]\n" : "\n    ]\n";
    text += "  }\n}\n";
    return text;
}

// Writes a sibling file first and renames it over the target, so a failed write leaves the earlier
// content in place. `error` is set only on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, since buffered bytes may fail to reach the disk only then.
    if (out) written = std::fclose(out) == 0 && written;
    std::error_code code;
    if (written) std::filesystem::rename(temporary, file, code);
    if (!written || code) {
        // Whether the removal works does not matter: the failure is already decided, and `code` is
        // merely reused.
        std::filesystem::remove(temporary, code);
        error = "could not write " + file.string();
        return false;
    }
    return true;
}
