// items.json: the animators and one definition per item kind.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "level_content/content_files.h"
#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/item_kind_field.h"

using content_json::Describe;
using content_json::Join;
using content_json::Quote;
using content_json::Reader;
using content_json::ReadKind;
using nlohmann::json;

namespace content_json {
namespace {

// Built from AllItemTypes, so a kind added there also appears in the fault message.
std::string ItemKindList() {
    std::vector<std::string> names;
    for (ItemType type : AllItemTypes()) names.emplace_back(ItemTypeName(type));
    return Join(names, ", ");
}

}  // namespace

// Gives the kind, or nothing after one fault at `path`. The string test comes first because
// get<std::string>() throws on another JSON type; a number and an unknown name both fall through
// to the same message.
std::optional<ItemType> ReadKind(Reader& reader, const json& value, const std::string& path) {
    if (value.is_string())
        if (const auto kind = ItemTypeFromName(value.get<std::string>())) return kind;
    reader.Fail(path,
                "expected an item kind (one of " + ItemKindList() + "), got " + Describe(value));
    return std::nullopt;
}

}  // namespace content_json

namespace {

namespace limits = content_limits;

// Builds one controller from its JSON. Faults in states, entry and transitions are gathered rather
// than stopping at the first, and a controller is returned only if none were added on the way.
// States are read first, since the entry state and the transitions are checked against their
// names.
std::optional<platform::AnimatorController> ReadAnimator(Reader& reader, const json& value,
                                                         const std::string& path,
                                                         const std::string& name) {
    // The reader's count covers the whole document, so the faults of this animator are told by
    // comparing with the count at its start.
    const int before = reader.Faults();
    if (!reader.Object(value, path, {"states"}, {"entryState", "transitions"})) return std::nullopt;
    platform::AnimatorController controller;
    controller.name = name;

    // Indexing is sound only after Object has checked the required keys: operator[] on a const
    // json must not be given a missing key. The other functions here keep the same order.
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
        // Starts as true, so a state without "loop" loops; it becomes empty only when "loop" is
        // present but unreadable, which then skips the state.
        std::optional<bool> loop = true;
        if (states[i].contains("loop")) loop = reader.Bool(states[i]["loop"], at + "/loop");
        // The upper limit itself is accepted, 0 is not. A state refused here never enters
        // stateNames, so an entry state or transition that names it is reported too.
        if (length && (*length <= 0.0f || *length > limits::kStateSeconds)) {
            reader.Fail(at + "/length",
                        "expected a length in seconds above 0 and at most " +
                            std::to_string(static_cast<int>(limits::kStateSeconds)) + ", got " +
                            Describe(states[i]["length"]));
            continue;
        }
        if (!stateName || !length || !loop) continue;
        // insert gives false in `second` when the name is already there, so the first state of a
        // name is kept and each later one is a fault.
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
            // Set even when the name is unknown; the fault just reported makes the function return
            // nothing, so the bad name does not get out.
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
                // An absent "from" leaves an empty string, while one that fails to read leaves no
                // value. The two must stay apart: the first is a valid transition, the second
                // skips it.
                std::optional<std::string> from = std::string();
                if (transitions[i].contains("from"))
                    from = reader.Name(transitions[i]["from"], at + "/from");
                const auto to = reader.Name(transitions[i]["to"], at + "/to");
                const auto trigger = reader.Name(transitions[i]["trigger"], at + "/trigger");
                if (!from || !to || !trigger) continue;
                // Tests one end of the transition against the states read above, and reports the
                // fault at that end's own field.
                const auto known = [&](const char* field, const std::string& state) {
                    if (stateNames.contains(state)) return true;
                    reader.Fail(at + "/" + field,
                                "expected the name of one of its states, got " + Quote(state));
                    return false;
                };
                // Both ends are checked, so a file with two faults reports both.
                const bool fromKnown = from->empty() || known("from", *from);
                // Computed before the test on both results; folding the calls into one && would
                // stop at the first unknown end.
                const bool toKnown = known("to", *to);
                if (!fromKnown || !toKnown) continue;
                // An empty `from` is any state; the trigger is declared once.
                controller.AddTransition(*from, *to, *trigger);
            }
        }
    }
    if (reader.Faults() != before) return std::nullopt;
    return controller;
}

// Reads the three numbers before testing any of them, so a record with several bad values has them
// all reported in one run. All three are required; an item that stays in its lane can leave out
// the whole object.
std::optional<LaneChange> ReadLaneChange(Reader& reader, const json& value,
                                         const std::string& path) {
    if (!reader.Object(value, path, {"step", "ahead", "seconds"})) return std::nullopt;
    const auto step = reader.NumberIn(value["step"], path + "/step", limits::kLaneStepMin,
                                      limits::kLaneStepMax, "a step sideways in units");
    const auto ahead =
        reader.NumberIn(value["ahead"], path + "/ahead", limits::kLaneAheadMin,
                        limits::kLaneAheadMax, "a distance before the door in units");
    const auto seconds =
        reader.NumberIn(value["seconds"], path + "/seconds", limits::kLaneSecondsMin,
                        limits::kLaneSecondsMax, "the step's length in seconds");
    if (!step || !ahead || !seconds) return std::nullopt;
    return LaneChange{*step, *ahead, *seconds};
}

// Looks for an exact, case-sensitive match and ignores where the transition starts, so a trigger
// answered from a single state counts as answered.
bool AnswersTrigger(const platform::AnimatorController& controller, const std::string& trigger) {
    for (const auto& transition : controller.transitions)
        if (transition.trigger == trigger) return true;
    return false;
}

// Reads an item's shape, size, colours and optional headwear. A fault clears `ok` or leaves a
// colour empty and reading goes on, so one pass reports every bad field; the look is returned only
// when all of them held.
std::optional<ItemLook> ReadLook(Reader& reader, const json& value, const std::string& path) {
    if (!reader.Object(value, path, {"shape", "size", "primary", "secondary", "accent"},
                       {"headwear"}))
        return std::nullopt;
    ItemLook look;
    bool ok = true;
    // Without this field the look keeps the default headwear of ItemLook.
    if (value.contains("headwear")) {
        const auto headwear = reader.String(value["headwear"], path + "/headwear");
        const auto& kinds = HeadwearKinds();
        if (headwear && std::find(kinds.begin(), kinds.end(), *headwear) == kinds.end()) {
            reader.Fail(path + "/headwear", "expected one of " + Join(kinds, ", ") + ", got " +
                                                Describe(value["headwear"]));
            ok = false;
        } else if (headwear && *headwear != "none" && value.contains("shape") &&
                   value["shape"] != "figure") {
            // Only a person has a head to wear it on.
            reader.Fail(path + "/headwear",
                        "expected \"none\" on a shape other than \"figure\", got " +
                            Describe(value["headwear"]));
            ok = false;
        } else if (headwear) {
            look.headwear = *headwear;
        } else {
            ok = false;
        }
    }
    if (const auto shape = reader.String(value["shape"], path + "/shape")) {
        const auto& shapes = ItemLookShapes();
        if (std::find(shapes.begin(), shapes.end(), *shape) == shapes.end()) {
            reader.Fail(path + "/shape", "expected one of " + Join(shapes, ", ") + ", got " +
                                             Describe(value["shape"]));
            ok = false;
        }
        // Also reached with an unknown shape, but `ok` is false by then and the look is dropped.
        look.shape = *shape;
    } else {
        ok = false;
    }
    if (const auto size =
            reader.Vec3(value["size"], path + "/size", "a size [width, height, depth]")) {
        // Each part is judged alone, so [1, 0, 2] gives one fault, at "/size/1". A part equal to
        // the limit passes.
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

// Checks the whole document and gives a catalogue only when it has no fault. Animators come before
// items, because an item names its animator and a character's animator is tested for its triggers.
// A broken entry is skipped, not fatal, so the rest is still checked.
std::optional<ItemCatalogueFile> ItemCatalogueFrom(Reader& reader, const json& document) {
    if (!reader.Object(document, "", {"animators", "items"})) return std::nullopt;

    ItemCatalogueFile catalogue;
    const json& animators = document["animators"];
    // A fault in this section does not return, so the items are still read and their own faults
    // reported in the same run.
    if (!animators.is_object()) {
        reader.Fail("/animators",
                    "expected an object of animators by name, got " + Describe(animators));
    } else if (animators.size() > limits::kAnimators) {
        reader.Fail("/animators", "expected at most " + std::to_string(limits::kAnimators) +
                                      " animators, got " + std::to_string(animators.size()));
    } else {
        for (const auto& [name, animator] : animators.items()) {
            const std::string at = "/animators/" + Reader::Pointer(name);
            // The key is wrapped as a JSON value so that it passes the same name check as names
            // written as values.
            if (!reader.Name(json(name), at)) continue;
            // An animator with faults is left out of the catalogue, though its name stays in
            // `animators`, which the items are checked against below.
            if (auto controller = ReadAnimator(reader, animator, at, name))
                catalogue.animators.emplace(name, std::move(*controller));
        }
    }

    const json& items = document["items"];
    // Returns at once, unlike a bad "animators": without a usable array there are no entries to
    // check, and every kind would be listed as missing.
    if (!reader.Array(items, "/items", limits::kCatalogueEntries, "an array of item definitions"))
        return std::nullopt;
    std::set<ItemType> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = "/items/" + std::to_string(i);
        if (!reader.Object(items[i], at, {"kind", "coolness", "tag", "look"},
                           {"animator", "laneChange"}))
            continue;
        const auto kind = ReadKind(reader, items[i]["kind"], at + "/kind");
        const auto coolness = reader.IntIn(items[i]["coolness"], at + "/coolness",
                                           -limits::kCoolness, limits::kCoolness);
        auto tag = reader.String(items[i]["tag"], at + "/tag");
        // Clearing the tag after the fault makes the common test below skip the entry.
        if (tag && *tag != "Character" && *tag != "Prop") {
            reader.Fail(at + "/tag",
                        "expected \"Character\" or \"Prop\", got " + Describe(items[i]["tag"]));
            tag.reset();
        }
        // An empty string means no animator, for an absent field or an explicit null; no value
        // means the field was faulty.
        std::optional<std::string> animator = std::string();
        if (items[i].contains("animator") && !items[i]["animator"].is_null()) {
            animator = reader.Name(items[i]["animator"], at + "/animator");
            // The bad "animators" section has already been reported, so the item is dropped
            // without a second fault about an unknown name.
            if (animator && !animators.is_object()) {
                animator.reset();
            } else if (animator && !animators.contains(*animator)) {
                // Looks in the JSON, not in catalogue.animators, so an animator that exists but
                // has faults of its own is not also called unknown.
                reader.Fail(
                    at + "/animator",
                    "expected the name of an animator of this file, got " + Quote(*animator));
                animator.reset();
            }
        }
        const auto look = ReadLook(reader, items[i]["look"], at + "/look");
        // Absent means a default LaneChange; a faulty one replaces it with no value and the entry
        // is skipped.
        std::optional<LaneChange> laneChange = LaneChange{};
        if (items[i].contains("laneChange"))
            laneChange = ReadLaneChange(reader, items[i]["laneChange"], at + "/laneChange");
        if (!kind || !coolness || !tag || !animator || !look || !laneChange) continue;

        // Only entries whose fields all read get this far, so a kind whose single entry is broken
        // is also listed as missing at the end.
        if (!seen.insert(*kind).second) {
            reader.Fail(at + "/kind", "expected each item kind once, got " +
                                          std::string(ItemTypeName(*kind)) + " again");
            continue;
        }
        if (*tag == "Character") {
            // Can be the end iterator, either for no animator or for one that failed to read.
            // `missing` then holds every trigger, which is why the report below first asks whether
            // an animator was found. One that answers "Idle" and "Walk" is reported as lacking
            // "Dance".
            const auto found = catalogue.animators.find(*animator);
            std::vector<std::string> missing;
            for (const std::string& trigger : CharacterTriggers())
                if (found == catalogue.animators.end() || !AnswersTrigger(found->second, trigger))
                    missing.push_back(trigger);
            // A character without an animator stands still; one with an animator needs
            // every trigger the road sets.
            if (!animator->empty() && found != catalogue.animators.end() && !missing.empty()) {
                reader.Fail(at + "/animator",
                            "expected a character's animator, one that answers the triggers " +
                                Join(CharacterTriggers(), ", ") + "; " + Quote(*animator) +
                                " lacks " + Join(missing, ", "));
                continue;
            }
        }
        catalogue.items.push_back({*kind, *coolness, *tag, *animator, *look, *laneChange});
    }
    // With the duplicate test above, this leaves exactly one definition for each kind of
    // AllItemTypes, so Find succeeds for all of them on a catalogue that was returned.
    std::vector<std::string> missing;
    for (ItemType kind : AllItemTypes())
        if (!seen.contains(kind)) missing.emplace_back(ItemTypeName(kind));
    if (!missing.empty())
        reader.Fail("/items",
                    "expected a definition of every item kind; missing " + Join(missing, ", "));
    // Compared with zero, not with a starting count as in ReadAnimator: a fault in any section
    // rejects the catalogue as a whole.
    if (reader.Faults() > 0) return std::nullopt;
    return catalogue;
}

}  // namespace

// Searches in file order and returns a pointer into `items`, which stays valid only while the
// catalogue lives and that vector is not changed. Gives null for a kind without a definition.
const ItemDefinition* ItemCatalogueFile::Find(ItemType kind) const {
    for (const ItemDefinition& item : items)
        if (item.kind == kind) return &item;
    return nullptr;
}

// Built on the first call and shared by reference afterwards. ReadLook accepts exactly these names
// and lists them in this order in its fault.
const std::vector<std::string>& ItemLookShapes() {
    static const std::vector<std::string> shapes = {"figure", "box",    "cylinder", "sphere",
                                                    "bottle", "sticks", "sushi",    "crate",
                                                    "books",  "bag"};
    return shapes;
}

// "none" has to stay in the list: ReadLook tests for that word to allow the field on shapes other
// than "figure".
const std::vector<std::string>& HeadwearKinds() {
    static const std::vector<std::string> kinds = {"none", "crown", "cap"};
    return kinds;
}

// The triggers a character's animator must answer; a name added here makes every catalogue whose
// character animators lack it fail to load.
const std::vector<std::string>& CharacterTriggers() {
    static const std::vector<std::string> triggers = {"Idle", "Dance", "Walk"};
    return triggers;
}

// Differs from ParseItemCatalogue only in where the text comes from, here a file with a size limit
// and its content folder. Both end in ItemCatalogueFrom, so the same rules hold for either.
std::optional<ItemCatalogueFile> ReadItemCatalogue(const std::filesystem::path& file,
                                                   ContentReport& report,
                                                   const std::filesystem::path& folder) {
    Reader reader(file, report);
    const auto document = reader.Parse(file, limits::kItemsFileBytes, folder);
    if (!document) return std::nullopt;
    return ItemCatalogueFrom(reader, *document);
}

// Takes the document from memory; `file` goes to the reader and not to the parsing, which sees
// `text` alone.
std::optional<ItemCatalogueFile> ParseItemCatalogue(std::string_view text, const std::string& file,
                                                    ContentReport& report) {
    Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return ItemCatalogueFrom(reader, *document);
}
