#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "level_content/content_report.h"

// Checked reading of JSON content files, shared by every content loader.

namespace content_json {

using json = nlohmann::json;

/// What a JSON value is, for messages: `got a string "Dog"`, `got an array`.
inline std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "the string \"" + text + "\"";
        }
        case json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "the number " + value.dump();
    }
}

inline std::string Join(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? separator : "") + words[i];
    return text;
}

/// The *.json files directly in `folder`, in name order; `error` tells when the folder cannot
/// be read.
inline std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder,
                                                      std::error_code& error) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// Reads one JSON document and checks values against what is expected, adding a fault for each
/// mismatch. Every check returns nothing (or false) on a fault, so callers stop on what they
/// cannot use and go on with the rest, reporting as many faults as a file has.
class Reader {
public:
    Reader(const std::filesystem::path& file, ContentReport& report)
        : file_(file.string()), report_(report) {}

    std::optional<json> Parse(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Fail("", "expected a readable JSON file; it is missing or cannot be opened");
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return ParseText(text.str());
    }

    /// The same for text already read (`file` still names it in the faults).
    std::optional<json> ParseText(const std::string& text) {
        try {
            return json::parse(text);
        } catch (const json::exception& error) {
            Fail("", std::string("expected valid JSON: ") + error.what());
            return std::nullopt;
        }
    }

    void Fail(const std::string& path, std::string message) {
        ++faults_;
        report_.Add(file_, path, std::move(message));
    }
    int Faults() const { return faults_; }

    /// `value` is an object whose keys are all among `required` and `optional`; the missing
    /// required ones and the unknown ones are faults.
    bool Object(const json& value, const std::string& path,
                const std::vector<std::string>& required,
                const std::vector<std::string>& optional = {}) {
        if (!value.is_object()) {
            Fail(path, "expected an object, got " + Describe(value));
            return false;
        }
        bool ok = true;
        for (const std::string& key : required)
            if (!value.contains(key)) {
                Fail(path, "expected the key \"" + key + "\"; it is missing");
                ok = false;
            }
        for (const auto& [key, member] : value.items()) {
            const bool known = std::find(required.begin(), required.end(), key) != required.end() ||
                               std::find(optional.begin(), optional.end(), key) != optional.end();
            if (!known) {
                std::vector<std::string> all = required;
                all.insert(all.end(), optional.begin(), optional.end());
                Fail(path + "/" + key, "unknown key; expected one of " + Join(all, ", "));
                ok = false;
            }
        }
        return ok;
    }

    std::optional<std::string> String(const json& value, const std::string& path,
                                      bool allowEmpty = false) {
        if (!value.is_string()) {
            Fail(path, "expected a string, got " + Describe(value));
            return std::nullopt;
        }
        std::string text = value.get<std::string>();
        if (text.empty() && !allowEmpty) {
            Fail(path, "expected a non-empty string");
            return std::nullopt;
        }
        return text;
    }

    std::optional<bool> Bool(const json& value, const std::string& path) {
        if (!value.is_boolean()) {
            Fail(path, "expected true or false, got " + Describe(value));
            return std::nullopt;
        }
        return value.get<bool>();
    }

    std::optional<int> Int(const json& value, const std::string& path) {
        if (value.is_number_integer()) {
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (fits) return static_cast<int>(value.get<std::int64_t>());
            Fail(path, "expected a 32-bit integer, got " + Describe(value));
            return std::nullopt;
        }
        Fail(path, "expected an integer, got " + Describe(value));
        return std::nullopt;
    }

    /// A finite number that is also finite as a 32-bit float.
    std::optional<float> Number(const json& value, const std::string& path) {
        if (!value.is_number()) {
            Fail(path, "expected a number, got " + Describe(value));
            return std::nullopt;
        }
        const double number = value.get<double>();
        const auto single = static_cast<float>(number);
        if (!std::isfinite(number) || !std::isfinite(single)) {
            Fail(path, "expected a finite number, got " + Describe(value));
            return std::nullopt;
        }
        return single;
    }

    /// An array of exactly `count` finite numbers.
    std::optional<std::vector<float>> Numbers(const json& value, const std::string& path,
                                              std::size_t count, const std::string& what) {
        if (!value.is_array() || value.size() != count) {
            Fail(path, "expected " + what + ", got " + Describe(value));
            return std::nullopt;
        }
        std::vector<float> numbers;
        for (std::size_t i = 0; i < count; ++i) {
            const auto number = Number(value[i], path + "/" + std::to_string(i));
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }

    std::optional<glm::vec3> Vec3(const json& value, const std::string& path,
                                  const std::string& what = "an array of 3 numbers [x, y, z]") {
        const auto numbers = Numbers(value, path, 3, what);
        if (!numbers) return std::nullopt;
        return glm::vec3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
    }

    std::optional<glm::vec3> Color(const json& value, const std::string& path) {
        const auto color = Vec3(value, path, "a colour [r, g, b] with each part in [0, 1]");
        if (!color) return std::nullopt;
        for (int i = 0; i < 3; ++i)
            if ((*color)[i] < 0.0f || (*color)[i] > 1.0f) {
                Fail(path + "/" + std::to_string(i),
                     "expected a colour part in [0, 1], got " + Describe(value[i]));
                return std::nullopt;
            }
        return color;
    }

    std::optional<glm::quat> Rotation(const json& value, const std::string& path) {
        const auto numbers =
            Numbers(value, path, 4, "a unit quaternion as an array of 4 numbers [x, y, z, w]");
        if (!numbers) return std::nullopt;
        const glm::quat rotation((*numbers)[3], (*numbers)[0], (*numbers)[1], (*numbers)[2]);
        const float length = glm::length(rotation);
        if (std::abs(length - 1.0f) > 1e-3f) {
            Fail(path, "expected a unit quaternion [x, y, z, w], got one of length " +
                           std::to_string(length));
            return std::nullopt;
        }
        return rotation;
    }

private:
    std::string file_;
    ContentReport& report_;
    int faults_ = 0;
};

}  // namespace content_json
