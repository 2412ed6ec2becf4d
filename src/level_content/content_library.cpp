/*
 * Loads the content folder into a library of item templates, level records and level templates
 * that the rest of the program looks up by kind or by name. Loading reads the item catalogue
 * first, then the level files, then the level set, and cross-checks them against each other and
 * against the registered rooms. Rooms therefore have to be registered before loading, or their
 * names and place counts go unchecked. Faults gather in one report, and levels are built only when
 * the load added none. Built objects are created through the asset registry and held here as plain
 * pointers, so the registry must outlive the library.
 */
#include "level_content/content_library.h"

#include <cstdint>
#include <limits>
#include <set>

#include "level_content/content_limits.h"
#include "level_content/content_reader.h"
#include "level_content/content_source.h"
#include "level_content/item_templates.h"
#include "level_content/level_data.h"
#include "level_content/locate_faults.h"
#include "platform/core/scene_object.h"

namespace {

constexpr const char* kItemsFile = "items.json";
constexpr const char* kLevelsDir = "levels";
constexpr const char* kLevelSetFile = "levelset.json";

}  // namespace

void ContentLibrary::AddRoomTemplate(platform::TemplateRef room,
                                     std::optional<std::size_t> places) {
    // A null room is ignored; the lines below dereference it for its name.
    if (!room) return;
    // Registering a name again replaces both the room and its place count. Without a count the old
    // one is erased, so a stale limit cannot cause warnings for the new room.
    if (places)
        roomPlaces_[room->Name()] = *places;
    else
        roomPlaces_.erase(room->Name());
    rooms_[room->Name()] = std::move(room);
}

// Usable alone when only the items are needed; Load calls it too. When the catalogue has a fault,
// nothing is stored or built and the report holds the reason.
bool ContentLibrary::LoadItems(const std::filesystem::path& contentDir, ContentReport& report) {
    auto catalogue = ReadItemCatalogue(contentDir / kItemsFile, report, contentDir);
    if (!catalogue) return false;
    catalogue_ = std::move(*catalogue);
    BuildItems();
    return true;
}

bool ContentLibrary::Load(const std::filesystem::path& contentDir, ContentReport& report) {
    // The report may arrive with errors from earlier work. Success is judged by whether the count
    // grew, not by whether it is zero.
    const std::size_t faultsBefore = report.Errors().size();
    const bool itemsLoaded = LoadItems(contentDir, report);

    // Every level file is checked, not only those of the set, so a broken file never waits
    // unnoticed until someone adds it to the set. Every entry named like a level file is read:
    // one that is a directory, a device or a link out of the folder is a fault, not skipped.
    const std::filesystem::path levelsDir = contentDir / kLevelsDir;
    std::string folderFault;
    const std::vector<std::filesystem::path> files =
        content_source::JsonEntries(levelsDir, content_limits::kLevelFiles, folderFault);
    if (!folderFault.empty()) report.Add(levelsDir.string(), "", folderFault);

    std::set<std::string> entries;  // the level names of every entry, read or not
    for (const auto& file : files) {
        // Recorded before the read, so a level whose file turns out faulty still counts as present
        // when the set is checked below.
        entries.insert(file.stem().string());
        auto level = ReadLevelFile(file, report, contentDir);
        if (!level) continue;
        if (itemsLoaded) {
            // Checked only against a sound catalogue; otherwise every level would repeat the
            // catalogue's faults. Summed in 64 bits: no catalogue can make it wrap.
            const std::int64_t expected = ExpectedTotal(level->data);
            // The first two tests guard the third: a total below 1 or beyond int gets its own
            // message rather than a mismatch that no int in the file could properly resolve. With
            // coolness 2, -1 and 3 the expected total is 5.
            if (expected < 1)
                report.Add(file.string(), "/trackSavedData/data",
                           "expected at least one cool item (coolness 1 or more): a level "
                           "without one has a total of 0 and can never be won");
            else if (expected > std::numeric_limits<int>::max())
                report.Add(file.string(), "/trackSavedData/data",
                           "expected items whose positive coolness sums to at most " +
                               std::to_string(std::numeric_limits<int>::max()) + ", got " +
                               std::to_string(expected));
            else if (level->totalCoolness != expected)
                report.Add(file.string(), "/trackSavedData/totalCoolness",
                           "expected " + std::to_string(expected) +
                               " (the sum of the positive coolness of its items), got " +
                               std::to_string(level->totalCoolness));
        }
        // With no rooms registered, as in ValidateContent, any room name is accepted. An unknown
        // room skips the place check, and a room registered without a count has no limit to
        // compare with.
        if (!rooms_.empty() && !rooms_.contains(level->roomPrefab))
            report.Add(file.string(), "/roomPrefab",
                       "expected the name of a room template, got " +
                           content_json::Quote(level->roomPrefab));
        else if (const auto places = roomPlaces_.find(level->roomPrefab);
                 places != roomPlaces_.end() && level->data.size() > places->second)
            // It plays: an item that enters a full room stays outside.
            report.Warn(file.string(), "/trackSavedData/data",
                        "level " + content_json::Quote(level->name) + " has " +
                            std::to_string(level->data.size()) + " items but room " +
                            content_json::Quote(level->roomPrefab) + " has " +
                            std::to_string(places->second) +
                            " places; once it is full, items that enter the door stay "
                            "outside");
        // A level that failed the checks above is still kept here; the errors they added stop Load
        // before anything is built from it.
        levels_.emplace(level->name, std::move(*level));
    }

    const std::filesystem::path setFile = contentDir / kLevelSetFile;
    const auto set = ReadLevelSetFile(setFile, report, contentDir);
    if (set) {
        for (std::size_t i = 0; i < set->levelSet.size(); ++i) {
            const std::string& name = set->levelSet[i];
            // A level whose file is there but faulty has been reported with its file.
            if (!levels_.contains(name) && !entries.contains(name))
                report.Add(setFile.string(), "/levelSet/" + std::to_string(i),
                           "expected the name of a level file in " + levelsDir.string() + ", got " +
                               content_json::Quote(name) + " (no " + name + ".json there)");
        }
    }

    // A failed load can still leave the items built and the parsed levels stored, but no level
    // templates or level set are made. The test of the set also guards the dereference below.
    if (report.Errors().size() != faultsBefore || !set) return false;
    BuildLevels(*set);
    return true;
}

int ContentLibrary::CoolnessOf(ItemType kind) const {
    const ItemDefinition* definition = catalogue_.Find(kind);
    // An unknown kind counts as 0, so it adds nothing to a level's expected total.
    return definition ? definition->coolness : 0;
}

std::shared_ptr<const platform::AnimatorController> ContentLibrary::Animator(
    const std::string& name) const {
    const auto found = animators_.find(name);
    return found == animators_.end() ? nullptr : found->second;
}

// Items with zero or negative coolness are left out rather than subtracted, so the result is the
// highest score the records can give.
std::int64_t ContentLibrary::ExpectedTotal(const std::vector<CharacterData>& records) const {
    std::int64_t total = 0;
    for (const CharacterData& record : records)
        if (const int coolness = CoolnessOf(record.type); coolness >= 1) total += coolness;
    return total;
}

platform::TemplateRef ContentLibrary::LevelTemplate(const std::string& name) const {
    const auto found = levelTemplates_.find(name);
    return found == levelTemplates_.end() ? nullptr : found->second;
}

LevelSavedData* ContentLibrary::TrackRecord(const std::string& name) const {
    const auto found = records_.find(name);
    return found == records_.end() ? nullptr : found->second;
}

void ContentLibrary::BuildItems() {
    // The animators must be in place before the items, whose templates look them up by name below.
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
    // Each level looks as the first chapter that holds it; a level outside the set as the
    // first chapter.
    std::map<std::string, ChapterLook> looks;
    std::map<std::string, ChapterPlace> places;
    // Walks the set backwards so that the earliest position of a repeated level is written last
    // and wins: for a level at 0 and 4, the look from 0 replaces the one from 4.
    for (std::size_t i = set.levelSet.size(); i-- > 0;) {
        ChapterLook look;
        for (std::size_t c = 0; c < set.chapters.size(); ++c) {
            const ChapterRecord& chapter = set.chapters[c];
            // Later chapters overwrite earlier ones, so the last chapter starting at or before the
            // level holds it. With chapters starting at 0 and 3, level 4 matches both and ends in
            // chapter index 1, not as its opening level; level 3 is marked as the opening one.
            if (chapter.firstLevel > static_cast<int>(i)) continue;
            look = chapter.look;
            places[set.levelSet[i]] = {static_cast<int>(c), chapter.name,
                                       chapter.firstLevel == static_cast<int>(i)};
        }
        looks[set.levelSet[i]] = look;
    }
    chapters_ = set.chapters;
    for (const auto& [name, level] : levels_) {
        LevelSavedData& record = assets_->Create<LevelSavedData>(name + "/trackSavedData");
        record.currentScriptUsage = level.currentScriptUsage;
        record.data = level.data;
        record.trackLenght = level.trackLenght;
        record.totalCoolness = level.totalCoolness;
        records_[name] = &record;

        const auto room = rooms_.find(level.roomPrefab);
        // Stays null when the room is not registered, which passes the load only if no rooms were
        // registered at all.
        platform::TemplateRef roomPrefab = room == rooms_.end() ? nullptr : room->second;
        LevelSavedData* track = &record;
        const std::vector<TutorialStopRecord> stops = level.tutorialStops;
        // Left empty for a level the set gives no shares, which keeps that case distinct from
        // explicit shares.
        std::optional<StarShares> stars;
        if (const auto found = set.stars.find(name); found != set.stars.end())
            stars = found->second;
        ChapterLook look = set.chapters.empty() ? ChapterLook{} : set.chapters.front().look;
        if (const auto found = looks.find(name); found != looks.end()) look = found->second;
        std::optional<ChapterPlace> chapter;
        if (const auto found = places.find(name); found != places.end()) chapter = found->second;
        // The captures are copies, so the builder does not depend on the parsed set, which is a
        // local of Load. The track is the exception: it is a pointer, so every object built from
        // this template shares one record.
        levelTemplates_[name] = platform::MakeTemplate(
            name, [track, roomPrefab, stops, stars, look, chapter](platform::SceneObject& root) {
                auto& data = root.AddComponent<LevelData>();
                data.trackSavedData = track;
                data.roomPrefab = roomPrefab;
                data.tutorialStops = stops;
                data.stars = stars;
                data.look = look;
                data.chapter = chapter;
            });
    }

    levelStars_ = set.stars;
    levelSet_ = &assets_->Create<ObjectList>("levelSet");
    // Load refuses a set naming a level that is not among the loaded files.
    for (const std::string& name : set.levelSet) levelSet_->Add(LevelTemplate(name));
    tutorialLevels_ = &assets_->Create<IntList>("tutorialLevels");
    for (int index : set.tutorialLevels) tutorialLevels_->Add(index);
}

ContentReport ValidateContent(const std::filesystem::path& contentDir) {
    // Declared before the library so that it is destroyed after it.
    AssetRegistry assets;
    ContentLibrary library(assets);
    ContentReport report;
    // The result is dropped because the report carries the faults. What gets built is discarded
    // with the two locals.
    library.Load(contentDir, report);
    LocateFaults(report, contentDir);
    return report;
}
