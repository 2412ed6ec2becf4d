#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "level_content/content_limits.h"
#include "level_content/content_report.h"

// Checked reading of JSON content files, shared by every content loader.

namespace content_json {

using json = nlohmann::json;

/// Text as a quoted JSON-style string for messages, at most `maxBytes` of it (cut on a
/// character boundary, with "..." after): control characters and NUL are escaped, so a report
/// line is always printable and whole.
std::string Quote(std::string_view text, std::size_t maxBytes = 40);

/// What a JSON value is, for messages: `got the string "Dog"`, `got an array of 3`.
std::string Describe(const json& value);

std::string Join(const std::vector<std::string>& words, const std::string& separator);

/// Reads one JSON document and checks values against what is expected, adding a fault for each
/// mismatch. Every check returns nothing (or false) on a fault, so callers stop on what they
/// cannot use and go on with the rest, reporting as many faults as a file has.
class Reader {
public:
    Reader(const std::filesystem::path& file, ContentReport& report)
        : file_(file.string()), report_(report) {}

    /// Reads and parses one content file: a regular file inside `folder` (the file's own
    /// folder when empty) of at most `maxBytes` (content_source::ReadFile).
    std::optional<json> Parse(const std::filesystem::path& path, std::size_t maxBytes,
                              const std::filesystem::path& folder = {});

    /// The same for text already read (`file` still names it in the faults). Duplicate keys
    /// and nesting deeper than content_limits::kJsonDepth are faults.
    std::optional<json> ParseText(std::string_view text);

    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// Adds a fault at the value `path` names, with its line and column in the text parsed.
    /// Past content_limits::kListedFaultsPerFile they are only counted, and one line at the end
    /// says how many more there were.
    void Fail(const std::string& path, std::string message);
    /// The same for a fault of the key itself (unknown, or repeated: `occurrence` from 0 says
    /// which of the object's keys of that name; the last when negative).
    void FailAtKey(const std::string& path, std::string message, int occurrence = -1);
    int Faults() const { return faults_; }

    /// `value` is an object whose keys are all among `required` and `optional`; the missing
    /// required ones and the unknown ones are faults. True when it is an object with every
    /// required key, so its fields can be read: an unknown key is reported but hides nothing.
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
                FailAtKey(path + "/" + Pointer(key),
                          "unknown key; expected one of " + Join(all, ", "));
            }
        }
        return ok;
    }

    /// A string of at most `maxBytes`.
    std::optional<std::string> String(const json& value, const std::string& path,
                                      bool allowEmpty = false,
                                      std::size_t maxBytes = content_limits::kNameBytes) {
        if (!value.is_string()) {
            Fail(path, "expected a string, got " + Describe(value));
            return std::nullopt;
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty() && !allowEmpty) {
            Fail(path, "expected a non-empty string");
            return std::nullopt;
        }
        if (text.size() > maxBytes) {
            Fail(path, "expected a string of at most " + std::to_string(maxBytes) +
                           " bytes, got one of " + std::to_string(text.size()));
            return std::nullopt;
        }
        return text;
    }

    /// A text the player reads: a string of at most `maxBytes` without a NUL character, which
    /// would show the text cut at it.
    std::optional<std::string> Text(const json& value, const std::string& path,
                                    std::size_t maxBytes) {
        auto text = String(value, path, false, maxBytes);
        if (text && text->find('\0') != std::string::npos) {
            Fail(path, "expected a text without a NUL character (\\u0000), got " + Quote(*text));
            return std::nullopt;
        }
        return text;
    }

    /// A name: a non-empty string of at most content_limits::kNameBytes without control
    /// characters (names end up in messages, file names and the interface).
    std::optional<std::string> Name(const json& value, const std::string& path);

    /// An array of at most `maxCount` elements (`what` names them: "an array of places").
    bool Array(const json& value, const std::string& path, std::size_t maxCount,
               const std::string& what, bool allowEmpty = true);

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

    /// A number in [min, max] (`what` says what it is in the message).
    std::optional<float> NumberIn(const json& value, const std::string& path, float min, float max,
                                  const std::string& what = "a number");
    /// An integer in [min, max].
    std::optional<int> IntIn(const json& value, const std::string& path, int min, int max);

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

    /// `key` as one reference token of a JSON pointer ("~" and "/" escaped, control characters
    /// as \u00XX, cut after 64 bytes with "...").
    static std::string Pointer(const std::string& key);

private:
    /// Parses text_.
    std::optional<json> ParseKept();
    /// Adds a fault at byte `offset` of the text (none: the file as a whole, 1:1).
    void FailAtOffset(const std::string& path, std::string message, std::size_t offset);

    std::string file_;
    ContentReport& report_;
    int faults_ = 0;
    /// The text parsed, kept to find where each fault is.
    std::string text_;
};

}  // namespace content_json
