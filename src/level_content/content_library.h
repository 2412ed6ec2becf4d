#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level_content/content_files.h"
#include "level_content/content_report.h"
#include "level_content/item_library.h"
#include "level_content/level_saved_data.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/object_template.h"
#include "shared/asset.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"

/// Loads the content directory (items.json, levels/*.json, levelset.json), checks every value
/// and the links between the files, and builds what the game runs on: the item templates and
/// the item library, one track record and one level template per level file, the level set
/// and the tutorial list. Assets go into the registry given at construction, which owns them:
///   "ItemLibrary", "coolness/<Kind>" (ConstInt), "<level>/trackSavedData" (LevelSavedData),
///   "levelSet" (ObjectList of level templates, play order), "tutorialLevels" (IntList).
/// Nothing is built unless the files have no fault at all; the report lists every fault found.
class ContentLibrary {
public:
    explicit ContentLibrary(AssetRegistry& assets) : assets_(&assets) {}

    /// Room templates that level files may name. When none are known, a level's room name is
    /// only checked for being there; LevelData::roomPrefab then stays empty. A room with a known
    /// number of standing places refuses a level with more items than it has places (an item
    /// that enters a full room is never received).
    void AddRoomTemplate(platform::TemplateRef room,
                         std::optional<std::size_t> places = std::nullopt);

    /// Loads items.json alone (the authoring tool needs nothing else).
    bool LoadItems(const std::filesystem::path& contentDir, ContentReport& report);
    /// Loads items.json, every level file and the level set.
    bool Load(const std::filesystem::path& contentDir, ContentReport& report);

    ItemLibrary* Library() const { return library_; }
    const ItemCatalogueFile& Catalogue() const { return catalogue_; }
    const ItemDefinition* Definition(ItemType kind) const { return catalogue_.Find(kind); }
    /// The catalogue's coolness of a kind, 0 for a kind that was not loaded.
    int CoolnessOf(ItemType kind) const;
    /// The shared animator of an animator name, or null.
    std::shared_ptr<const platform::AnimatorController> Animator(const std::string& name) const;

    ObjectList* LevelSet() const { return levelSet_; }
    IntList* TutorialLevels() const { return tutorialLevels_; }
    /// Every level file, by name (also those the set does not use).
    const std::map<std::string, LevelFile>& Levels() const { return levels_; }
    platform::TemplateRef LevelTemplate(const std::string& name) const;
    /// The star shares the level set gives, by level name.
    const std::map<std::string, StarShares>& LevelStars() const { return levelStars_; }
    /// The chapters of the set, in order (empty: the set names none).
    const std::vector<ChapterRecord>& Chapters() const { return chapters_; }
    LevelSavedData* TrackRecord(const std::string& name) const;

    /// The sum of the catalogue's positive coolness values over the records: what a record's
    /// totalCoolness must be. In 64 bits, so a sum beyond an int shows as such.
    std::int64_t ExpectedTotal(const std::vector<CharacterData>& records) const;

private:
    void BuildItems();
    void BuildLevels(const LevelSetFile& set);

    AssetRegistry* assets_;
    std::map<std::string, platform::TemplateRef> rooms_;
    std::map<std::string, std::size_t> roomPlaces_;
    ItemCatalogueFile catalogue_;
    std::map<std::string, std::shared_ptr<const platform::AnimatorController>> animators_;
    ItemLibrary* library_ = nullptr;
    std::map<std::string, LevelFile> levels_;
    std::map<std::string, platform::TemplateRef> levelTemplates_;
    std::map<std::string, LevelSavedData*> records_;
    ObjectList* levelSet_ = nullptr;
    IntList* tutorialLevels_ = nullptr;
    std::map<std::string, StarShares> levelStars_;
    std::vector<ChapterRecord> chapters_;
};

/// Loads the content directory into a registry of its own and returns the report: what
/// `clubdoor --validate` prints.
ContentReport ValidateContent(const std::filesystem::path& contentDir);
