// levels/<name>.json: a level's room, track record and tutorial stops.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "level_content/content_files.h"
#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/item_kind_field.h"
#include "level_content/track_placer.h"

using content_json::Describe;
using content_json::Reader;
using content_json::ReadKind;
using nlohmann::json;

namespace {

namespace limits = content_limits;

/// A number as messages show it: "2.5", "1000".
std::string Shown(float number) {
    // std::to_string prints six decimals, so there is always a point to stop the stripping: 1000
    // becomes "1000.000000", then "1000.", then "1000", with its own zeros kept.
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// A number of a placement, one of whose parts is out of its range: the path of the part.
bool InRange(Reader& reader, const json& value, const std::string& path, int part, float number,
             float min, float max, const std::string& what) {
    // A NaN fails both comparisons and so counts as out of range.
    if (number >= min && number <= max) return true;
    reader.Fail(path + "/" + std::to_string(part),
                "expected " + what + ", got " + Describe(value[part]));
    return false;
}

// A record's swing side to side: within its ranges, slow enough for a door to follow, and
// within the track's world at both ends of its swing.
std::optional<Slide> ReadSlide(Reader& reader, const json& value, const std::string& at,
                               std::optional<float> x) {
    // Members are indexed only once Object has accepted the value: on a const json, operator[]
    // requires the key to be there. ReadRecord and LevelFileFrom keep the same order.
    if (!reader.Object(value, at, {"amplitude", "period"}, {"phase"})) return std::nullopt;
    const auto amplitude = reader.NumberIn(value["amplitude"], at + "/amplitude", 0.0f,
                                           limits::kSlideAmplitude, "an amplitude in units");
    // True only for an amplitude that was read and is 0. The range above lets 0 through so that it
    // gets its own message here; an amplitude that could not be read gets none.
    const bool still = amplitude.has_value() && !(amplitude.value_or(0.0f) > 0.0f);
    if (still)
        reader.Fail(at + "/amplitude",
                    "expected an amplitude above 0 (a record that does not "
                    "slide has no slide), got " +
                        Describe(value["amplitude"]));
    const auto period = reader.NumberIn(value["period"], at + "/period", limits::kSlidePeriodMin,
                                        limits::kSlidePeriodMax, "a period in seconds");
    // Starts as 0 so that a slide without a phase passes the check below; only a phase that is
    // given and refused leaves this empty.
    std::optional<float> phase = 0.0f;
    if (value.contains("phase"))
        phase = reader.NumberIn(value["phase"], at + "/phase", 0.0f, 1.0f,
                                "a phase, a share of the period,");
    // Tested only now, so that one pass reports faults in amplitude, period and phase alike.
    if (!amplitude || still || !period || !phase) return std::nullopt;
    const Slide slide{amplitude.value_or(0.0f), *period, *phase};
    // By the formula in the message, an amplitude of 1 with a period of 2 seconds peaks at about
    // 3.14 units a second; halving the period doubles that.
    if (SlidePeakSpeed(slide) > limits::kSlidePeakSpeed) {
        reader.Fail(at, "expected a slide a door can follow, at most " +
                            Shown(limits::kSlidePeakSpeed) +
                            " units a second (2 pi amplitude / period), got " +
                            Shown(SlidePeakSpeed(slide)));
        return std::nullopt;
    }
    // The swing goes to both sides of x, so its farther end is at |x| + amplitude: x -3 with
    // amplitude 1 reaches -4. Without an accepted x there is nothing to measure from, and the
    // check is left out.
    if (x && std::abs(*x) + slide.amplitude > limits::kTrackHalfWidth) {
        reader.Fail(at + "/amplitude", "expected the swing to stay within x +-" +
                                           Shown(limits::kTrackHalfWidth) + " from x " + Shown(*x) +
                                           ", got " + Describe(value["amplitude"]));
        return std::nullopt;
    }
    return slide;
}

// Reads the parts of a record before deciding on it, so that its faults show up together; one
// refused part is enough to give no record. `at` is the record's JSON pointer, the stem of the
// paths in its messages.
std::optional<CharacterData> ReadRecord(Reader& reader, const json& value, const std::string& at,
                                        float trackLength) {
    if (!reader.Object(value, at, {"type", "position", "rotation", "scale"}, {"slide"}))
        return std::nullopt;
    const auto type = ReadKind(reader, value["type"], at + "/type");
    auto position = reader.Vec3(value["position"], at + "/position");
    const auto rotation = reader.Rotation(value["rotation"], at + "/rotation");
    auto scale = reader.Vec3(value["scale"], at + "/scale");
    if (position) {
        // Within the track's world: beside the track, near its surface, between its ends.
        const json& p = value["position"];
        const std::string where = at + "/position";
        const std::string side = "an x within +-" + Shown(limits::kTrackHalfWidth);
        const std::string height =
            "a y from " + Shown(limits::kLowestItem) + " to " + Shown(limits::kHighestItem);
        const std::string along = "a z on the track, from 0 to its length " + Shown(trackLength);
        // Three separate calls, since joining them with && would stop at the first bad part and
        // leave the others unreported.
        const bool x = InRange(reader, p, where, 0, position->x, -limits::kTrackHalfWidth,
                               limits::kTrackHalfWidth, side);
        const bool y = InRange(reader, p, where, 1, position->y, limits::kLowestItem,
                               limits::kHighestItem, height);
        const bool z = InRange(reader, p, where, 2, position->z, 0.0f, trackLength, along);
        if (!x || !y || !z) position.reset();
    }
    if (scale) {
        for (int i = 0; i < 3; ++i)
            // A negative part mirrors the item; 0 would flatten it away.
            if ((*scale)[i] == 0.0f || std::abs((*scale)[i]) > limits::kItemScale) {
                reader.Fail(at + "/scale/" + std::to_string(i),
                            "expected a scale other than 0, within +-" + Shown(limits::kItemScale) +
                                " (negative mirrors), got " + Describe(value["scale"][i]));
                scale.reset();
            }
    }
    // A record without a slide keeps this default one; empty means that a slide was given and
    // refused, which drops the record.
    std::optional<Slide> slide = Slide{};
    if (value.contains("slide"))
        slide = ReadSlide(reader, value["slide"], at + "/slide",
                          position ? std::optional<float>(position->x) : std::nullopt);
    if (!type || !position || !rotation || !scale || !slide) return std::nullopt;
    return CharacterData{*type, *position, *rotation, *scale, *slide};
}

// Checks a parsed document and builds the level from it. A wrong shape of the document or of its
// track record ends the reading at once; after other faults it goes on, so that one run lists as
// many as it can. The level is handed out only if there were none.
std::optional<LevelFile> LevelFileFrom(Reader& reader, const json& document,
                                       const std::string& name) {
    if (const std::string problem = LevelNameProblem(name); !problem.empty())
        reader.Fail("", "expected a file named after its level (a name of at most " +
                            std::to_string(limits::kNameBytes) +
                            " bytes without separators or control characters); " + problem);
    if (!reader.Object(document, "", {"roomPrefab", "trackSavedData"}, {"tutorialStops"}))
        return std::nullopt;

    LevelFile level;
    level.name = name;
    if (const auto room = reader.Name(document["roomPrefab"], "/roomPrefab"))
        level.roomPrefab = *room;

    const json& track = document["trackSavedData"];
    const std::string at = "/trackSavedData";
    if (!reader.Object(track, at, {"currentScriptUsage", "data", "trackLenght", "totalCoolness"}))
        return std::nullopt;

    if (const auto usage = reader.String(track["currentScriptUsage"], at + "/currentScriptUsage")) {
        // A level's record is a track record; a room record in its place is a mistake.
        if (ScriptUsageFromName(*usage) != ScriptUsage::Track)
            reader.Fail(at + "/currentScriptUsage",
                        "expected \"Track\" (a level's track record), got " +
                            Describe(track["currentScriptUsage"]));
        // Set even after a wrong name was reported; the fault count at the end keeps such a level
        // from getting out.
        level.currentScriptUsage = ScriptUsage::Track;
    }
    // Long enough for the door to start, pass its items and reach the end trigger, which
    // stands kEndTrackInset before the end; short enough to end in a sitting.
    const auto length =
        reader.NumberIn(track["trackLenght"], at + "/trackLenght", limits::kMinTrackLength,
                        limits::kMaxTrackLength, "a track length");
    if (length) level.trackLenght = *length;
    if (const auto total = reader.Int(track["totalCoolness"], at + "/totalCoolness")) {
        if (*total < 1)
            reader.Fail(at + "/totalCoolness",
                        "expected a total above 0 (a level needs a cool item to be won), got " +
                            std::to_string(*total));
        level.totalCoolness = *total;
    }

    const json& data = track["data"];
    if (reader.Array(data, at + "/data", limits::kLevelItems, "an array of item records")) {
        // Without a valid length the positions cannot be checked against it; they are still
        // checked against the longest track.
        const float trackLength = length.value_or(limits::kMaxTrackLength);
        // A refused record is skipped, so from there on level.data and the file's array number
        // their items differently; the messages go by the file's numbers.
        for (std::size_t i = 0; i < data.size(); ++i)
            if (auto record =
                    ReadRecord(reader, data[i], at + "/data/" + std::to_string(i), trackLength))
                level.data.push_back(*record);
    }
    if (document.contains("tutorialStops")) {
        const json& stops = document["tutorialStops"];
        if (reader.Array(stops, "/tutorialStops", limits::kTutorialStops,
                         "an array of tutorial stops")) {
            const float end =
                length.value_or(limits::kMaxTrackLength) - TrackPlacer::kEndTrackInset;
            float previous = 0.0f;
            for (std::size_t i = 0; i < stops.size(); ++i) {
                const std::string stop = "/tutorialStops/" + std::to_string(i);
                if (!reader.Object(stops[i], stop, {"z", "text"})) continue;
                const auto z = reader.Number(stops[i]["z"], stop + "/z");
                const auto text =
                    reader.Text(stops[i]["text"], stop + "/text", limits::kTutorialTextBytes);
                if (!z || !text) continue;
                // Stops must rise strictly, starting above 0: after one at 5, another at 5 is
                // refused, and so is one at 4.
                if (*z <= previous || *z >= end) {
                    reader.Fail(stop + "/z",
                                "expected a place on the track after the previous stop and "
                                "before the end trigger (" +
                                    Shown(end) + "), got " + Describe(stops[i]["z"]));
                    continue;
                }
                // Only an accepted stop moves the mark. With the end at 100, stops at 5, 900 and
                // 12 give one fault, for 900, because 12 is compared with 5.
                previous = *z;
                level.tutorialStops.push_back({*z, *text});
            }
        }
    }
    // One fault drops the whole level, so callers never get one with skipped records or with
    // defaults in place of refused values.
    if (reader.Faults() > 0) return std::nullopt;
    return level;
}

}  // namespace

// Gives the first reason found why a name cannot be used, worded to complete a message, or an
// empty string when there is none. The names in the level set go through the same test, so a
// change here affects both kinds of file.
std::string LevelNameProblem(const std::string& name) {
    if (name.empty()) return "it is empty";
    if (name.size() > limits::kNameBytes)
        return "it is longer than " + std::to_string(limits::kNameBytes) + " bytes";
    if (name == "." || name == "..") return "it names a folder";
    for (const char c : name) {
        if (c == '/' || c == '\\') return "it holds a path separator";
        // Without the cast, a signed char would make bytes from 0x80 up negative, hence below
        // 0x20, and a UTF-8 name such as "é" would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "it holds a control character";
    }
    return {};
}

// The level's name is the file name without its last extension: "levels/intro.json" gives "intro",
// and "a.b.json" gives "a.b".
std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, ContentReport& report,
                                       const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kLevelFileBytes, folder);
    if (!document) return std::nullopt;
    return LevelFileFrom(reader, *document, file.stem().string());
}

// Does the same for text already in memory. `file` is passed on for the report only, and the
// level's name is not derived from it but has to be given as `name`.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file,
                                        const std::string& name, ContentReport& report) {
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return LevelFileFrom(reader, *document, name);
}
