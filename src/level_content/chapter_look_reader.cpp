/*
 * Reads the light, room and music parts of a chapter entry, each by its own function, and writes
 * the values straight into the caller's look. A missing key is no fault and leaves the value that
 * was there, so the caller must fill in the defaults first. Faults go to the shared reader, and
 * the returned flags are joined so that one bad key does not stop the others from being checked.
 */
#include "level_content/chapter_look_reader.h"

#include <array>

using content_json::json;

namespace {

// A colour under `key` of `object`, if there; false when it is there and wrong.
bool OptionalColor(content_json::Reader& reader, const json& object, const std::string& at,
                   const char* key, glm::vec3& color) {
    // Absent counts as success, with color untouched.
    if (!object.contains(key)) return true;
    const auto read = reader.Color(object[key], at + "/" + key);
    if (!read) return false;
    color = *read;
    return true;
}

// The grooves a file can name. A new enumerator is recognised by ReadMusic only when it is listed
// here and spelled in MusicGrooveName.
constexpr std::array kGrooves{MusicGroove::FourOnTheFloor, MusicGroove::Disco,
                              MusicGroove::HalfTime, MusicGroove::Breakbeat};

bool ReadLight(content_json::Reader& reader, const json& light, const std::string& at,
               ChapterLight& out) {
    if (!reader.Object(light, at, {}, {"color", "intensity", "fog"})) return false;
    bool ok = OptionalColor(reader, light, at, "color", out.color);
    // The read stands left of && here and below. The other way round, an earlier fault would skip
    // it and its own fault would go unreported.
    ok = OptionalColor(reader, light, at, "fog", out.fog) && ok;
    if (light.contains("intensity")) {
        const auto intensity = reader.NumberIn(light["intensity"], at + "/intensity", 0.2f, 2.0f,
                                               "a light's strength");
        if (intensity) out.intensity = *intensity;
        ok = intensity.has_value() && ok;
    }
    return ok;
}

bool ReadRoom(content_json::Reader& reader, const json& room, const std::string& at,
              ChapterRoom& out) {
    if (!reader.Object(room, at, {},
                       {"floor", "backWall", "neon", "neonLow", "discoBall", "lamps"}))
        return false;
    bool ok = OptionalColor(reader, room, at, "floor", out.floor);
    ok = OptionalColor(reader, room, at, "backWall", out.backWall) && ok;
    ok = OptionalColor(reader, room, at, "neon", out.neon) && ok;
    ok = OptionalColor(reader, room, at, "neonLow", out.neonLow) && ok;
    if (room.contains("discoBall")) {
        const auto ball = reader.Bool(room["discoBall"], at + "/discoBall");
        if (ball) out.discoBall = *ball;
        ok = ball.has_value() && ok;
    }
    if (room.contains("lamps")) {
        // Read into a local first, so that out.lamps is assigned only when the key is there and
        // valid.
        glm::vec3 lamps{1.0f};
        const bool read = OptionalColor(reader, room, at, "lamps", lamps);
        if (read) out.lamps = lamps;
        ok = read && ok;
    }
    return ok;
}

bool ReadMusic(content_json::Reader& reader, const json& music, const std::string& at,
               MusicStyle& out) {
    if (!reader.Object(music, at, {}, {"tempo", "key", "groove"})) return false;
    bool ok = true;
    if (music.contains("tempo")) {
        // Beats a minute; the dance floor flashes with them.
        const auto tempo =
            reader.NumberIn(music["tempo"], at + "/tempo", 80.0f, 160.0f, "beats a minute");
        // 120 beats a minute become 2 a second; the accepted range gives about 1.33 to 2.67.
        if (tempo) out.beatsPerSecond = *tempo / 60.0f;
        ok = tempo.has_value() && ok;
    }
    if (music.contains("key")) {
        const auto key = reader.IntIn(music["key"], at + "/key", -7, 7);
        if (key) out.key = *key;
        ok = key.has_value() && ok;
    }
    if (music.contains("groove")) {
        const json& value = music["groove"];
        bool found = false;
        // A value that is no string leaves found false and gets the same message as an unknown
        // name.
        if (value.is_string())
            for (MusicGroove groove : kGrooves)
                if (value.get_ref<const std::string&>() == MusicGrooveName(groove)) {
                    out.groove = groove;
                    found = true;
                }
        if (!found)
            reader.Fail(at + "/groove", "expected one of four, disco, halftime, breakbeat, got " +
                                            content_json::Describe(value));
        ok = found && ok;
    }
    return ok;
}

}  // namespace

const char* MusicGrooveName(MusicGroove groove) {
    switch (groove) {
        case MusicGroove::FourOnTheFloor:
            return "four";
        case MusicGroove::Disco:
            return "disco";
        case MusicGroove::HalfTime:
            return "halftime";
        case MusicGroove::Breakbeat:
            return "breakbeat";
    }
    // Reached only by a value outside the enumerators above.
    return "four";
}

bool ReadChapterLookParts(content_json::Reader& reader, const json& entry, const std::string& at,
                          ChapterLook& look) {
    // Valid keys are stored even when others fail, so after false the look may be partly filled.
    bool ok = true;
    if (entry.contains("light")) ok = ReadLight(reader, entry["light"], at + "/light", look.light);
    if (entry.contains("room")) ok = ReadRoom(reader, entry["room"], at + "/room", look.room) && ok;
    if (entry.contains("music"))
        ok = ReadMusic(reader, entry["music"], at + "/music", look.music) && ok;
    return ok;
}
