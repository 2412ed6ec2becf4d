/*
 * Turns JSON content files into checked structures, and writes levels back as text. The public
 * Read and Parse functions differ only in where the JSON comes from: both hand the document to the
 * same function for its kind, so the same rules apply. Those functions go on after most faults, so
 * that one pass can report several, and give a result only when the reader has counted none. On
 * the way out, LevelFileText rounds the floats through Shortest and WriteTextFile swaps the
 * finished text into place.
 */
#include "level_content/content_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/level_set_progression.h"
#include "level_content/track_placer.h"

using content_json::Describe;
using content_json::Join;
using content_json::Quote;
using content_json::Reader;
using nlohmann::json;

namespace {

namespace limits = content_limits;

/// A number as messages show it: "2.5", "1000".
std::string Shown(float number) {
    // std::to_string writes six decimals, so 2.5 starts as "2.500000" and loses its trailing
    // zeros. For 1000 the stripping stops at the decimal point, which keeps the zeros of the whole
    // part; the point left at the end is then dropped.
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Declared ahead because the public functions call them before their definitions. The unnamed
// namespace blocks of one source file are all the same namespace, so the later definitions match.
std::optional<ItemCatalogueFile> ItemCatalogueFrom(Reader& reader, const json& document);
std::optional<LevelFile> LevelFileFrom(Reader& reader, const json& document,
                                       const std::string& name);
std::optional<LevelSetFile> LevelSetFileFrom(Reader& reader, const json& document);

std::string ItemKindList() {
    std::vector<std::string> names;
    for (ItemType type : AllItemTypes()) names.emplace_back(ItemTypeName(type));
    return Join(names, ", ");
}

std::optional<ItemType> ReadKind(Reader& reader, const json& value, const std::string& path) {
    // A value of another type and an unknown name both fall through to the one message below,
    // which lists the accepted kinds.
    if (value.is_string())
        if (const auto kind = ItemTypeFromName(value.get<std::string>())) return kind;
    reader.Fail(path,
                "expected an item kind (one of " + ItemKindList() + "), got " + Describe(value));
    return std::nullopt;
}

// Collects states first, because the entry state and the transitions are checked against their
// names. A faulty entry is left out and reading goes on with the next. The fault count taken at
// the start is compared at the end, so that faults reported earlier in the same file do not reject
// this animator.
std::optional<platform::AnimatorController> ReadAnimator(Reader& reader, const json& value,
                                                         const std::string& path,
                                                         const std::string& name) {
    const int before = reader.Faults();
    if (!reader.Object(value, path, {"states"}, {"entryState", "transitions"})) return std::nullopt;
    platform::AnimatorController controller;
    controller.name = name;

    const json& states = value["states"];
    if (!reader.Array(states, path + "/states", limits::kAnimatorStates, "an array of states",
                      /*allowEmpty=*/false))
        return std::nullopt;
    std::set<std::string> stateNames;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = path + "/states/" + std::to_string(i);
        if (!reader.Object(states[i], at, {"name", "length"}, {"loop"})) continue;
        const auto stateName = reader.Name(states[i]["name"], at + "/name");
        const auto length = reader.Number(states[i]["length"], at + "/length");
        // A state loops unless it says otherwise. The optional becomes empty only when the key is
        // there and is no boolean, and then the state is skipped below.
        std::optional<bool> loop = true;
        if (states[i].contains("loop")) loop = reader.Bool(states[i]["loop"], at + "/loop");
        // Tested only when a number was read. 0 is refused, while exactly kStateSeconds passes.
        if (length && (*length <= 0.0f || *length > limits::kStateSeconds)) {
            reader.Fail(at + "/length",
                        "expected a length in seconds above 0 and at most " +
                            std::to_string(static_cast<int>(limits::kStateSeconds)) + ", got " +
                            Describe(states[i]["length"]));
            continue;
        }
        if (!stateName || !length || !loop) continue;
        // insert reports false for a name already in the set. States refused before this line
        // never get into it, so a transition that names one of them is reported too.
        if (!stateNames.insert(*stateName).second) {
            reader.Fail(at + "/name",
                        "expected a state name used once, got " + Quote(*stateName) + " again");
            continue;
        }
        controller.AddState(*stateName, *length, *loop);
    }

    if (value.contains("entryState")) {
        if (const auto entry = reader.Name(value["entryState"], path + "/entryState")) {
            if (!stateNames.contains(*entry))
                reader.Fail(path + "/entryState",
                            "expected the name of one of its states, got " + Quote(*entry));
            // Stored even when unknown; the fault just reported keeps the controller from being
            // returned.
            controller.entryState = *entry;
        }
    }

    if (value.contains("transitions")) {
        const json& transitions = value["transitions"];
        if (reader.Array(transitions, path + "/transitions", limits::kAnimatorTransitions,
                         "an array of transitions")) {
            for (std::size_t i = 0; i < transitions.size(); ++i) {
                const std::string at = path + "/transitions/" + std::to_string(i);
                if (!reader.Object(transitions[i], at, {"to", "trigger"}, {"from"})) continue;
                // Starts with a value because a transition may leave `from` out. Only a failed
                // read empties it, and that skips the transition below.
                std::optional<std::string> from = std::string();
                if (transitions[i].contains("from"))
                    from = reader.Name(transitions[i]["from"], at + "/from");
                const auto to = reader.Name(transitions[i]["to"], at + "/to");
                const auto trigger = reader.Name(transitions[i]["trigger"], at + "/trigger");
                if (!from || !to || !trigger) continue;
                const auto known = [&](const char* field, const std::string& state) {
                    if (stateNames.contains(state)) return true;
                    reader.Fail(at + "/" + field,
                                "expected the name of one of its states, got " + Quote(state));
                    return false;
                };
                // Both ends are checked, so a file with two faults reports both.
                const bool fromKnown = from->empty() || known("from", *from);
                const bool toKnown = known("to", *to);
                if (!fromKnown || !toKnown) continue;
                // An empty `from` is any state; the trigger is declared once.
                controller.AddTransition(*from, *to, *trigger);
            }
        }
    }
    // One fault in any state or transition rejects the whole animator, so a half-built controller
    // does not reach the catalogue.
    if (reader.Faults() != before) return std::nullopt;
    return controller;
}

// One transition with the trigger is enough, whichever state it starts from. ItemCatalogueFrom
// uses this to check the animators of characters.
bool AnswersTrigger(const platform::AnimatorController& controller, const std::string& trigger) {
    for (const auto& transition : controller.transitions)
        if (transition.trigger == trigger) return true;
    return false;
}

// Goes on after a bad part so that shape, size and colours are all checked in one pass. `ok`
// remembers faults of shape and size; a bad colour shows as an empty optional. The look is
// returned only when both ways agree that nothing failed.
std::optional<ItemLook> ReadLook(Reader& reader, const json& value, const std::string& path) {
    if (!reader.Object(value, path, {"shape", "size", "primary", "secondary", "accent"}))
        return std::nullopt;
    ItemLook look;
    bool ok = true;
    if (const auto shape = reader.String(value["shape"], path + "/shape")) {
        const auto& shapes = ItemLookShapes();
        // A linear search is enough for this short list. An unknown shape is still copied into the
        // look, which is then thrown away because ok is false.
        if (std::find(shapes.begin(), shapes.end(), *shape) == shapes.end()) {
            reader.Fail(path + "/shape", "expected one of " + Join(shapes, ", ") + ", got " +
                                             Describe(value["shape"]));
            ok = false;
        }
        look.shape = *shape;
    } else {
        ok = false;
    }
    if (const auto size =
            reader.Vec3(value["size"], path + "/size", "a size [width, height, depth]")) {
        // Each axis is judged on its own and named by its index: a size of [0, 1, -2] gives one
        // fault at /size/0 and another at /size/2.
        for (int i = 0; i < 3; ++i)
            if ((*size)[i] <= 0.0f || (*size)[i] > limits::kLookSize) {
                reader.Fail(path + "/size/" + std::to_string(i),
                            "expected every part of the size above 0 and at most " +
                                std::to_string(static_cast<int>(limits::kLookSize)) + ", got " +
                                Describe(value["size"][i]));
                ok = false;
            }
        look.size = *size;
    } else {
        ok = false;
    }
    const auto primary = reader.Color(value["primary"], path + "/primary");
    const auto secondary = reader.Color(value["secondary"], path + "/secondary");
    const auto accent = reader.Color(value["accent"], path + "/accent");
    if (!primary || !secondary || !accent || !ok) return std::nullopt;
    look.primary = *primary;
    look.secondary = *secondary;
    look.accent = *accent;
    return look;
}

// A number of a placement, one of whose parts is out of its range: the path of the part.
bool InRange(Reader& reader, const json& value, const std::string& path, int part, float number,
             float min, float max, const std::string& what) {
    // Both limits belong to the range. A NaN fails both comparisons and so is reported like a
    // number outside it.
    if (number >= min && number <= max) return true;
    reader.Fail(path + "/" + std::to_string(part),
                "expected " + what + ", got " + Describe(value[part]));
    return false;
}

std::optional<CharacterData> ReadRecord(Reader& reader, const json& value, const std::string& at,
                                        float trackLength) {
    if (!reader.Object(value, at, {"type", "position", "rotation", "scale"})) return std::nullopt;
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
        // Kept as three results rather than one chain of &&, which would stop at the first fault.
        // An item that is both too far aside and too high gets both messages.
        const bool x = InRange(reader, p, where, 0, position->x, -limits::kTrackHalfWidth,
                               limits::kTrackHalfWidth, side);
        const bool y = InRange(reader, p, where, 1, position->y, limits::kLowestItem,
                               limits::kHighestItem, height);
        const bool z = InRange(reader, p, where, 2, position->z, 0.0f, trackLength, along);
        // An emptied position marks the record as refused at the final check, after the other
        // fields have had their turn.
        if (!x || !y || !z) position.reset();
    }
    if (scale) {
        for (int i = 0; i < 3; ++i)
            if ((*scale)[i] <= 0.0f || (*scale)[i] > limits::kItemScale) {
                reader.Fail(at + "/scale/" + std::to_string(i),
                            "expected a scale above 0 and at most " + Shown(limits::kItemScale) +
                                ", got " + Describe(value["scale"][i]));
                scale.reset();
            }
    }
    if (!type || !position || !rotation || !scale) return std::nullopt;
    // The values follow the order in which CharacterData declares its members. The slide is not
    // given and keeps its default.
    return CharacterData{*type, *position, *rotation, *scale};
}

}  // namespace

// Tells why a name cannot serve as a level's file name, or gives an empty text when it can. The
// answer is worded to end the caller's message, after a colon or semicolon. A name with a
// separator, or one of the two dot names, would point at a folder or into another one.
std::string LevelNameProblem(const std::string& name) {
    if (name.empty()) return "it is empty";
    // size() counts bytes, so a name with accented letters in UTF-8 reaches the limit with fewer
    // characters than a plain one.
    if (name.size() > limits::kNameBytes)
        return "it is longer than " + std::to_string(limits::kNameBytes) + " bytes";
    if (name == "." || name == "..") return "it names a folder";
    for (const char c : name) {
        if (c == '/' || c == '\\') return "it holds a path separator";
        // Where char is signed, the bytes of UTF-8 letters are negative: 0xC3 would be -61 and
        // pass for a control character. The cast makes it 195. 0x7F is the delete character and
        // lies above the first test, so it has its own.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "it holds a control character";
    }
    return {};
}

// The pointer leads into `items` and holds only until that vector changes or the catalogue goes
// away. Null means the kind has no definition.
const ItemDefinition* ItemCatalogueFile::Find(ItemType kind) const {
    for (const ItemDefinition& item : items)
        if (item.kind == kind) return &item;
    return nullptr;
}

const std::vector<std::string>& ItemLookShapes() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. ReadLook accepts exactly these names and quotes the list in its message.
    static const std::vector<std::string> shapes = {"figure", "box",    "cylinder", "sphere",
                                                    "bottle", "sticks", "sushi",    "crate",
                                                    "books",  "bag"};
    return shapes;
}

const std::vector<std::string>& CharacterTriggers() {
    // The triggers that the animator of each item tagged "Character" must answer. A trigger added
    // here makes the catalogue check demand it of all of them.
    static const std::vector<std::string> triggers = {"Idle", "Dance", "Walk"};
    return triggers;
}

std::optional<ItemCatalogueFile> ReadItemCatalogue(const std::filesystem::path& file,
                                                   ContentReport& report,
                                                   const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kItemsFileBytes, folder);
    if (!document) return std::nullopt;
    return ItemCatalogueFrom(reader, *document);
}

std::optional<ItemCatalogueFile> ParseItemCatalogue(std::string_view text, const std::string& file,
                                                    ContentReport& report) {
    // Takes the same path as the file version from here on, but passes no size limit or folder,
    // since the text is already in memory.
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return ItemCatalogueFrom(reader, *document);
}

namespace {

std::optional<ItemCatalogueFile> ItemCatalogueFrom(Reader& reader, const json& document) {
    if (!reader.Object(document, "", {"animators", "items"})) return std::nullopt;

    ItemCatalogueFile catalogue;
    // Animators come before items because the items refer to them by name. A fault in this section
    // does not end the reading: the items are still checked.
    const json& animators = document["animators"];
    if (!animators.is_object()) {
        reader.Fail("/animators",
                    "expected an object of animators by name, got " + Describe(animators));
    } else if (animators.size() > limits::kAnimators) {
        reader.Fail("/animators", "expected at most " + std::to_string(limits::kAnimators) +
                                      " animators, got " + std::to_string(animators.size()));
    } else {
        for (const auto& [name, animator] : animators.items()) {
            const std::string at = "/animators/" + Reader::Pointer(name);
            // The key is wrapped as a JSON string so that it passes through the same name check as
            // an ordinary value.
            if (!reader.Name(json(name), at)) continue;
            // A faulty animator is missing from the catalogue but still present in the JSON. The
            // item checks below rely on that difference.
            if (auto controller = ReadAnimator(reader, animator, at, name))
                catalogue.animators.emplace(name, std::move(*controller));
        }
    }

    const json& items = document["items"];
    if (!reader.Array(items, "/items", limits::kCatalogueEntries, "an array of item definitions"))
        return std::nullopt;
    std::set<ItemType> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = "/items/" + std::to_string(i);
        if (!reader.Object(items[i], at, {"kind", "coolness", "tag", "look"}, {"animator"}))
            continue;
        const auto kind = ReadKind(reader, items[i]["kind"], at + "/kind");
        const auto coolness = reader.IntIn(items[i]["coolness"], at + "/coolness",
                                           -limits::kCoolness, limits::kCoolness);
        auto tag = reader.String(items[i]["tag"], at + "/tag");
        if (tag && *tag != "Character" && *tag != "Prop") {
            reader.Fail(at + "/tag",
                        "expected \"Character\" or \"Prop\", got " + Describe(items[i]["tag"]));
            tag.reset();
        }
        // Starts with a value because an item may have no animator; leaving the key out and
        // writing null mean the same. An emptied optional stands for a faulty reference and skips
        // the item.
        std::optional<std::string> animator = std::string();
        if (items[i].contains("animator") && !items[i]["animator"].is_null()) {
            animator = reader.Name(items[i]["animator"], at + "/animator");
            // Without an object of animators no name can be looked up. That section has its own
            // fault already, so the item is dropped without a second message.
            if (animator && !animators.is_object()) {
                animator.reset();
            } else if (animator && !animators.contains(*animator)) {
                reader.Fail(
                    at + "/animator",
                    "expected the name of an animator of this file, got " + Quote(*animator));
                animator.reset();
            }
        }
        const auto look = ReadLook(reader, items[i]["look"], at + "/look");
        if (!kind || !coolness || !tag || !animator || !look) continue;

        // Only an entry that got through the checks above is counted. A kind whose sole entry was
        // refused there therefore turns up again in the list of missing kinds below, while one
        // refused for its animator's triggers does not.
        if (!seen.insert(*kind).second) {
            reader.Fail(at + "/kind", "expected each item kind once, got " +
                                          std::string(ItemTypeName(*kind)) + " again");
            continue;
        }
        if (*tag == "Character") {
            const auto found = catalogue.animators.find(*animator);
            std::vector<std::string> missing;
            for (const std::string& trigger : CharacterTriggers())
                if (found == catalogue.animators.end() || !AnswersTrigger(found->second, trigger))
                    missing.push_back(trigger);
            // A named animator that the catalogue lacks has already caused a fault of its own, so
            // its triggers are not complained about. What remains is a character with no animator,
            // or one whose animator was read well but misses some triggers.
            if (!missing.empty() && (animator->empty() || found != catalogue.animators.end())) {
                reader.Fail(
                    at + "/animator",
                    "expected a character's animator, one that answers the triggers " +
                        Join(CharacterTriggers(), ", ") + "; " +
                        (animator->empty() ? std::string("there is none")
                                           : Quote(*animator) + " lacks " + Join(missing, ", ")));
                continue;
            }
        }
        catalogue.items.push_back({*kind, *coolness, *tag, *animator, *look});
    }
    std::vector<std::string> missing;
    // Walks the full list of kinds rather than the file's entries, so a newly added kind makes the
    // catalogue fail until it gets a definition.
    for (ItemType kind : AllItemTypes())
        if (!seen.contains(kind)) missing.emplace_back(ItemTypeName(kind));
    if (!missing.empty())
        reader.Fail("/items",
                    "expected a definition of every item kind; missing " + Join(missing, ", "));
    if (reader.Faults() > 0) return std::nullopt;
    return catalogue;
}

}  // namespace

std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, ContentReport& report,
                                       const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kLevelFileBytes, folder);
    if (!document) return std::nullopt;
    // The level's name comes from the file name. stem() removes only the last extension, so
    // "hall.2.json" gives "hall.2".
    return LevelFileFrom(reader, *document, file.stem().string());
}

// The text has no file name to take the level's name from, so the caller gives it separately;
// `file` goes to the reader.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file,
                                        const std::string& name, ContentReport& report) {
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return LevelFileFrom(reader, *document, name);
}

namespace {

std::optional<LevelFile> LevelFileFrom(Reader& reader, const json& document,
                                       const std::string& name) {
    // A bad name is reported against the whole document, with an empty path, and the content is
    // still checked.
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
    // Without a sound track record there is nothing to check the items or stops against, so the
    // reading ends here instead of going on.
    if (!reader.Object(track, at, {"currentScriptUsage", "data", "trackLenght", "totalCoolness"}))
        return std::nullopt;

    if (const auto usage = reader.String(track["currentScriptUsage"], at + "/currentScriptUsage")) {
        // A level's record is a track record; a room record in its place is a mistake.
        if (ScriptUsageFromName(*usage) != ScriptUsage::Track)
            reader.Fail(at + "/currentScriptUsage",
                        "expected \"Track\" (a level's track record), got " +
                            Describe(track["currentScriptUsage"]));
        // Set to Track even after a fault, which is harmless because the fault count at the end
        // withholds the level.
        level.currentScriptUsage = ScriptUsage::Track;
    }
    // Long enough for the door to start, pass its items and reach the end trigger, which
    // stands kEndTrackInset before the end; short enough to end in a sitting.
    const auto length =
        reader.NumberIn(track["trackLenght"], at + "/trackLenght", limits::kMinTrackLength,
                        limits::kMaxTrackLength, "a track length");
    // A refused length leaves the level's default in place, while `length` itself stays empty; the
    // checks below test that optional and not the field.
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
        for (std::size_t i = 0; i < data.size(); ++i)
            if (auto record =
                    ReadRecord(reader, data[i], at + "/data/" + std::to_string(i), trackLength))
                level.data.push_back(*record);
    }
    if (document.contains("tutorialStops")) {
        const json& stops = document["tutorialStops"];
        if (reader.Array(stops, "/tutorialStops", limits::kTutorialStops,
                         "an array of tutorial stops")) {
            // The z of the end trigger, which is the upper limit for stops. As with the items, the
            // longest track stands in for a length that could not be read.
            const float end =
                length.value_or(limits::kMaxTrackLength) - TrackPlacer::kEndTrackInset;
            float previous = 0.0f;
            for (std::size_t i = 0; i < stops.size(); ++i) {
                const std::string stop = "/tutorialStops/" + std::to_string(i);
                if (!reader.Object(stops[i], stop, {"z", "text"})) continue;
                const auto z = reader.Number(stops[i]["z"], stop + "/z");
                const auto text = reader.String(stops[i]["text"], stop + "/text", false,
                                                limits::kTutorialTextBytes);
                if (!z || !text) continue;
                // Stops must rise strictly, and since previous starts at 0 the first one must lie
                // above 0. With stops at 10, 30 and 20 the third is refused; previous stays at 30,
                // so a refused stop does not shift the limit for the one after it.
                if (*z <= previous || *z >= end) {
                    reader.Fail(stop + "/z",
                                "expected a place on the track after the previous stop and "
                                "before the end trigger (" +
                                    Shown(end) + "), got " + Describe(stops[i]["z"]));
                    continue;
                }
                previous = *z;
                level.tutorialStops.push_back({*z, *text});
            }
        }
    }
    if (reader.Faults() > 0) return std::nullopt;
    return level;
}

}  // namespace

std::optional<LevelSetFile> ReadLevelSetFile(const std::filesystem::path& file,
                                             ContentReport& report,
                                             const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kLevelSetFileBytes, folder);
    if (!document) return std::nullopt;
    return LevelSetFileFrom(reader, *document);
}

std::optional<LevelSetFile> ParseLevelSetFile(std::string_view text, const std::string& file,
                                              ContentReport& report) {
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return LevelSetFileFrom(reader, *document);
}

namespace {

// Reads the level names before the rest, because tutorial indices, stars and chapters all refer to
// the levels. As with the other kinds of file, a single fault anywhere withholds the whole set.
std::optional<LevelSetFile> LevelSetFileFrom(Reader& reader, const json& document) {
    if (!reader.Object(document, "", {"levelSet", "tutorialLevels"}, {"stars", "chapters"}))
        return std::nullopt;

    LevelSetFile set;
    const json& levels = document["levelSet"];
    const bool levelsRead = reader.Array(levels, "/levelSet", limits::kLevelSetLevels,
                                         "an array of level names", /*allowEmpty=*/false);
    if (levelsRead) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string at = "/levelSet/" + std::to_string(i);
            const auto name = reader.String(levels[i], at, false, 1024);
            if (!name) continue;
            if (const std::string problem = LevelNameProblem(*name); !problem.empty()) {
                // The offending name is quoted with the reason from LevelNameProblem. The name is
                // then left out of the set, and the remaining ones are still checked.
                reader.Fail(at,
                            "expected a level name (a file name in levels/ without "
                            "\".json\"), got " +
                                Quote(*name) + ": " + problem);
                continue;
            }
            set.levelSet.push_back(*name);
        }
    }
    const json& tutorials = document["tutorialLevels"];
    if (reader.Array(tutorials, "/tutorialLevels", limits::kLevelSetLevels,
                     "an array of level indices")) {
        // Counted from the JSON array, not from the accepted names: one refused name would
        // otherwise make valid indices look too high. When the array could not be read the count
        // is 0 and each index is refused.
        const int count = levelsRead ? static_cast<int>(levels.size()) : 0;
        std::set<int> seen;
        for (std::size_t i = 0; i < tutorials.size(); ++i) {
            const std::string at = "/tutorialLevels/" + std::to_string(i);
            const auto index = reader.Int(tutorials[i], at);
            if (!index) continue;
            if (*index < 0 || *index >= count) {
                reader.Fail(at, "expected an index into the level set (0 to " +
                                    std::to_string(count - 1) + "), got " + std::to_string(*index));
                continue;
            }
            // In a set of 12 levels the indices 0 to 10 are accepted and 11 is refused here.
            if (*index == count - 1) {
                // Past the end of the set the cycle steps over tutorial levels; the last level
                // must not be one, or stepping over it leaves the set.
                reader.Fail(at, "expected an index below the last level's (" +
                                    std::to_string(count - 1) +
                                    "): the last level of the set cannot be a tutorial level");
                continue;
            }
            // Reached only by indices within range, so the set compares valid ones and a repeated
            // index is stored once.
            if (!seen.insert(*index).second) {
                reader.Fail(at, "expected each tutorial index once, got " + std::to_string(*index) +
                                    " again");
                continue;
            }
            set.tutorialLevels.push_back(*index);
        }
    }
    ReadLevelStars(reader, document, set.levelSet, set.stars);
    // Chapters get the number of levels in the file, for the same reason as the tutorial indices;
    // the stars above get the accepted names.
    ReadChapters(reader, document, levelsRead ? static_cast<int>(levels.size()) : 0, set.chapters);
    if (reader.Faults() > 0) return std::nullopt;
    return set;
}

}  // namespace
namespace {

/// A float as a decimal of at most six places, kept as a double so the JSON writer prints it
/// that way ("0.3", not "0.30000001192092896"). Six places are far finer than placement needs,
/// and they make a recapture write back exactly what it read.
double Shortest(float value) {
    // The float 0.3 is about 0.3000000119 as a double. Times a million that is 300000.0119, which
    // rounds to 300000 and divides back to 0.3. The result must stay a double: as a float it would
    // bring the long tail back.
    const double rounded = std::round(static_cast<double>(value) * 1e6) / 1e6;
    // A tiny negative such as -0.0000001 rounds to -0.0. That compares equal to 0.0, so the plain
    // zero is returned in its place.
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0" in files
}

nlohmann::ordered_json Array(std::initializer_list<float> values) {
    // Made an array from the start; a default JSON value is null and would be written as such if
    // no value were added.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (float value : values) array.push_back(Shortest(value));
    return array;
}

}  // namespace

// Applies to a record in memory the rounding that LevelFileText applies when writing, so the two
// agree on position, rotation and scale. Kind and slide are copied unchanged.
CharacterData RoundedForFile(const CharacterData& record) {
    const auto round = [](float value) { return static_cast<float>(Shortest(value)); };
    CharacterData rounded = record;
    for (int i = 0; i < 3; ++i) {
        rounded.position[i] = round(record.position[i]);
        rounded.scale[i] = round(record.scale[i]);
    }
    // The order in which glm indexes a quaternion's parts does not matter here, since all four are
    // treated alike.
    for (int i = 0; i < 4; ++i) rounded.rotation[i] = round(record.rotation[i]);
    return rounded;
}

// Lays out the outer structure by hand and leaves strings, numbers and records to dump(), which
// quotes and escapes them. dump() throws on text that is not valid UTF-8. The level's name is not
// written, because reading takes it from the file name.
std::string LevelFileText(const LevelFile& level) {
    using ordered = nlohmann::ordered_json;
    // One item record per line keeps the files short and their diffs readable.
    std::string text = "{\n  \"roomPrefab\": " + ordered(level.roomPrefab).dump() + ",\n";
    // The key is optional when reading, so a level without stops leaves it out entirely.
    if (!level.tutorialStops.empty()) {
        text += "  \"tutorialStops\": [";
        for (std::size_t i = 0; i < level.tutorialStops.size(); ++i) {
            ordered stop = ordered::object();
            stop["z"] = Shortest(level.tutorialStops[i].z);
            stop["text"] = level.tutorialStops[i].text;
            // The comma goes in front of each entry but the first, so none is left after the last,
            // which JSON does not allow. The items below are joined the same way.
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
        // Written part by part because files hold x, y, z, w, whereas glm's own constructor takes
        // w first.
        record["rotation"] =
            Array({item.rotation.x, item.rotation.y, item.rotation.z, item.rotation.w});
        record["scale"] = Array({item.scale.x, item.scale.y, item.scale.z});
        text += std::string(i ? "," : "") + "\n      " + record.dump();
    }
    // An empty list closes on the same line, as "data": [], and a filled one on a line of its own.
    text += level.data.empty() ? "]\n" : "\n    ]\n";
    text += "  }\n}\n";
    return text;
}

// Writes to a temporary file beside the target and renames it over the target at the end. A write
// that fails half-way, for example on a full disk, thus leaves the previous file as it was. The
// temporary sits in the same folder so that the rename stays within one file system.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    // Appends to the name and keeps the extension: "a.json" becomes "a.json.tmp".
    temporary += ".tmp";
    // Binary mode keeps line ends as they are in the text on every platform.
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose writes out what is still buffered, so an error may show only here and has to count.
    // It stands left of && so that the file is closed even after a short write.
    if (out) written = std::fclose(out) == 0 && written;
    std::error_code code;
    if (written) std::filesystem::rename(temporary, file, code);
    // `code` still holds the outcome of the rename here; the removal below overwrites it, and its
    // own result is ignored because the failure is reported either way.
    if (!written || code) {
        std::filesystem::remove(temporary, code);
        error = "could not write " + file.string();
        return false;
    }
    return true;
}
