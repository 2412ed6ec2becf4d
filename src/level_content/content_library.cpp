/*
 * Turns a content directory into the assets the game runs on, in two phases: check, then build.
 * Load reads the catalogue first because the level checks need its coolness values, then the level
 * files, then the level set, whose names are looked up among the levels just read. Faults are
 * collected in the report rather than ending the pass, and level assets are built only if none
 * were added. Room templates have to be registered before Load, since both the checks and the
 * level templates consult them. The lookups by name give null for a name that was not built.
 */
#include "level_content/content_library.h"

#include "level_content/content_reader.h"
#include "level_content/item_templates.h"
#include "level_content/level_data.h"
#include "platform/scene_object.h"

namespace {

constexpr const char* kItemsFile = "items.json";
constexpr const char* kLevelsDir = "levels";
constexpr const char* kLevelSetFile = "levelset.json";

}  // namespace

// A null room is ignored. Adding a room again under the same name replaces the earlier one.
void ContentLibrary::AddRoomTemplate(platform::TemplateRef room,
                                     std::optional<std::size_t> places) {
    if (!room) return;
    // Without a count the old entry is erased, so a room added again does not keep the limit of
    // its predecessor. Both branches need the name, so `room` is moved from only afterwards.
    if (places)
        roomPlaces_[room->Name()] = *places;
    else
        roomPlaces_.erase(room->Name());
    rooms_[room->Name()] = std::move(room);
}

bool ContentLibrary::LoadItems(const std::filesystem::path& contentDir, ContentReport& report) {
    auto catalogue = ReadItemCatalogue(contentDir / kItemsFile, report);
    if (!catalogue) return false;
    // BuildItems works from the member, so the catalogue has to be in place first. A failed read
    // returns earlier and leaves the previous catalogue untouched.
    catalogue_ = std::move(*catalogue);
    BuildItems();
    return true;
}

bool ContentLibrary::Load(const std::filesystem::path& contentDir, ContentReport& report) {
    // The caller's report may already hold faults, so success is judged by whether the count grew,
    // not by the report being empty.
    const std::size_t faultsBefore = report.Errors().size();
    const bool itemsLoaded = LoadItems(contentDir, report);

    // Every level file is checked, not only those of the set, so a broken file never waits
    // unnoticed until someone adds it to the set.
    const std::filesystem::path levelsDir = contentDir / kLevelsDir;
    std::error_code error;
    const std::vector<std::filesystem::path> files = content_json::JsonFilesIn(levelsDir, error);
    if (error) report.Add(levelsDir.string(), "", "expected a directory of level files");

    for (const auto& file : files) {
        auto level = ReadLevelFile(file, report);
        if (!level) continue;
        if (itemsLoaded) {
            // Checked only against a sound catalogue; otherwise every level would repeat the
            // catalogue's faults.
            const int expected = ExpectedTotal(level->data);
            if (level->totalCoolness != expected)
                report.Add(file.string(), "/trackSavedData/totalCoolness",
                           "expected " + std::to_string(expected) +
                               " (the sum of the positive coolness of its items), got " +
                               std::to_string(level->totalCoolness));
        }
        // With no rooms registered the name goes unchecked. The item count is compared only for a
        // room with a known number of places: with 10 places, 10 items pass and 11 are a fault.
        if (!rooms_.empty() && !rooms_.contains(level->roomPrefab))
            report.Add(file.string(), "/roomPrefab",
                       "expected the name of a room template, got \"" + level->roomPrefab + "\"");
        else if (const auto places = roomPlaces_.find(level->roomPrefab);
                 places != roomPlaces_.end() && level->data.size() > places->second)
            report.Add(file.string(), "/trackSavedData/data",
                       "expected at most " + std::to_string(places->second) +
                           " items (the places of room \"" + level->roomPrefab + "\"), got " +
                           std::to_string(level->data.size()));
        // A level that failed the cross-checks above is still stored, so the level set does not
        // report its name as missing too.
        levels_.emplace(level->name, std::move(*level));
    }

    const std::filesystem::path setFile = contentDir / kLevelSetFile;
    const auto set = ReadLevelSetFile(setFile, report);
    if (set) {
        for (std::size_t i = 0; i < set->levelSet.size(); ++i) {
            const std::string& name = set->levelSet[i];
            // Separators and dot names are refused before the name is joined to a path, so the
            // existence test stays inside the levels directory. A file that exists but could not
            // be read passes here, because its own faults are already in the report.
            if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
                report.Add(setFile.string(), "/levelSet/" + std::to_string(i),
                           "expected a level name (a file name in " + levelsDir.string() +
                               " without \".json\"), got \"" + name + "\"");
            else if (!levels_.contains(name) &&
                     !std::filesystem::exists(levelsDir / (name + ".json")))
                report.Add(setFile.string(), "/levelSet/" + std::to_string(i),
                           "expected the name of a level file in " + levelsDir.string() +
                               ", got \"" + name + "\" (no " + name + ".json there)");
        }
    }

    // This also guards the dereference below: a level set that could not be read has added a
    // fault, so `set` holds a value past this point.
    if (report.Errors().size() != faultsBefore) return false;
    BuildLevels(*set);
    return true;
}

// A result of 0 can also be the real coolness of a loaded kind; Definition tells the two apart.
int ContentLibrary::CoolnessOf(ItemType kind) const {
    const ItemDefinition* definition = catalogue_.Find(kind);
    return definition ? definition->coolness : 0;
}

std::shared_ptr<const platform::AnimatorController> ContentLibrary::Animator(
    const std::string& name) const {
    const auto found = animators_.find(name);
    return found == animators_.end() ? nullptr : found->second;
}

// Repeated kinds count each time, while zero and negative values add nothing: records worth 3, -2
// and 3 give 6, not 4.
int ContentLibrary::ExpectedTotal(const std::vector<CharacterData>& records) const {
    int total = 0;
    for (const CharacterData& record : records)
        if (const int coolness = CoolnessOf(record.type); coolness >= 1) total += coolness;
    return total;
}

platform::TemplateRef ContentLibrary::LevelTemplate(const std::string& name) const {
    const auto found = levelTemplates_.find(name);
    return found == levelTemplates_.end() ? nullptr : found->second;
}

// The level's template points to this same record, so a change made through the pointer is seen
// there too.
LevelSavedData* ContentLibrary::TrackRecord(const std::string& name) const {
    const auto found = records_.find(name);
    return found == records_.end() ? nullptr : found->second;
}

void ContentLibrary::BuildItems() {
    // The animators come first because the item loop below looks them up by name; a name not found
    // gives the item a null animator.
    for (const auto& [name, controller] : catalogue_.animators)
        animators_[name] = std::make_shared<const platform::AnimatorController>(controller);

    library_ = &assets_->Create<ItemLibrary>("ItemLibrary");
    for (const ItemDefinition& definition : catalogue_.items) {
        ConstInt& coolness = assets_->Create<ConstInt>(
            "coolness/" + std::string(ItemTypeName(definition.kind)), definition.coolness);
        library_->itemLibraries.push_back(
            {definition.kind,
             MakeItemTemplate(definition, Animator(definition.animator), coolness)});
    }
}

void ContentLibrary::BuildLevels(const LevelSetFile& set) {
    for (const auto& [name, level] : levels_) {
        LevelSavedData& record = assets_->Create<LevelSavedData>(name + "/trackSavedData");
        record.currentScriptUsage = level.currentScriptUsage;
        // Copied rather than moved, so Levels() still returns the complete file data after the
        // build.
        record.data = level.data;
        record.trackLenght = level.trackLenght;
        record.totalCoolness = level.totalCoolness;
        records_[name] = &record;

        const auto room = rooms_.find(level.roomPrefab);
        // Null when no rooms were registered, the one case in which Load lets an unknown room name
        // through.
        platform::TemplateRef roomPrefab = room == rooms_.end() ? nullptr : room->second;
        LevelSavedData* track = &record;
        const std::vector<TutorialStopRecord> stops = level.tutorialStops;
        // The lambda captures by value, so it depends on neither the loop's variables nor
        // `levels_`. `track` is still a plain pointer into the registry, which must outlive any
        // use of the template.
        levelTemplates_[name] =
            platform::MakeTemplate(name, [track, roomPrefab, stops](platform::SceneObject& root) {
                auto& data = root.AddComponent<LevelData>();
                data.trackSavedData = track;
                data.roomPrefab = roomPrefab;
                data.tutorialStops = stops;
            });
    }

    levelSet_ = &assets_->Create<ObjectList>("levelSet");
    // Filled after the loop above because `at` throws for a name without a template. File order is
    // kept, and a name listed twice adds the same template twice.
    for (const std::string& name : set.levelSet) levelSet_->Add(levelTemplates_.at(name));
    tutorialLevels_ = &assets_->Create<IntList>("tutorialLevels");
    for (int index : set.tutorialLevels) tutorialLevels_->Add(index);
}

// No rooms are registered here, so room names and place counts are not cross-checked. The result
// of Load can be dropped because the report carries the faults, and it is returned by value while
// the registry and its assets end with the call.
ContentReport ValidateContent(const std::filesystem::path& contentDir) {
    AssetRegistry assets;
    ContentLibrary library(assets);
    ContentReport report;
    library.Load(contentDir, report);
    return report;
}
