#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "level_content/character_data.h"
#include "level_content/content_report.h"
#include "level_content/item_type.h"
#include "level_content/level_data.h"
#include "level_content/script_usage.h"
#include "platform/animation/animator_controller.h"
#include "shared/star_shares.h"

// The content files as plain data, read with every value checked, and written back by the
// level authoring tool. docs/content.md describes the format. Each format is read in a file of
// its own (item_catalogue_file.cpp, level_file.cpp, level_set_file.cpp); the writer is
// level_file_writer.cpp.

/// The procedural body of an item, for the renderer to draw: a shape of a size in three
/// colours. Plain data; nothing in the game logic reads it.
struct ItemLook {
    /// "figure" (a person: legs, torso, head), "box", "cylinder" or "sphere".
    std::string shape;
    /// Width (x), height (y) and depth (z) in world units, standing on y = 0.
    glm::vec3 size{1.0f};
    /// Linear RGB in [0, 1]. A figure wears `primary` on the torso, `secondary` on the legs
    /// and `accent` on the head; other shapes use `primary` for the body and `secondary` and
    /// `accent` for details.
    glm::vec3 primary{1.0f};
    glm::vec3 secondary{1.0f};
    glm::vec3 accent{1.0f};
    /// What a figure wears on its head: "none", "crown" or "cap".
    std::string headwear = "none";
};

/// One kind of the catalogue.
struct ItemDefinition {
    ItemType kind{};
    /// Change of the club's score when the item enters the door; 1 or more means cool.
    int coolness = 0;
    /// "Character" or "Prop": the tag of the template's root.
    std::string tag;
    /// Name of an animator of the catalogue; empty for none.
    std::string animator;
    ItemLook look;
    /// The kind's step to another lane as the door comes near; none when `step` is 0.
    LaneChange laneChange;
};

/// items.json: the animators and one definition per item kind, in file order.
struct ItemCatalogueFile {
    std::map<std::string, platform::AnimatorController> animators;
    std::vector<ItemDefinition> items;

    const ItemDefinition* Find(ItemType kind) const;
};

/// levels/<name>.json: a level template, named after its file.
struct LevelFile {
    std::string name;
    /// Name of the club room template.
    std::string roomPrefab;
    // The track record, with the record's own field names.
    ScriptUsage currentScriptUsage = ScriptUsage::Track;
    std::vector<CharacterData> data;
    // Spelt as the content files and the design spell it; kept on purpose.
    float trackLenght = 0.0f;
    int totalCoolness = 0;
    /// Optional: where the door halts to teach the controls, in track order.
    std::vector<TutorialStopRecord> tutorialStops;
};

/// levelset.json: the level names in play order, the indices of the tutorial levels and,
/// optionally, the star shares of each level (level_set_progression.h).
struct LevelSetFile {
    std::vector<std::string> levelSet;
    std::vector<int> tutorialLevels;
    /// By level name; a level not named here earns stars at the tuning's shares.
    std::map<std::string, StarShares> stars;
    /// In set order; empty when the file names none (one chapter of the default look).
    std::vector<ChapterRecord> chapters;
};

/// The shape names an item look may use.
const std::vector<std::string>& ItemLookShapes();
/// The triggers a character's animator must answer.
const std::vector<std::string>& CharacterTriggers();
/// The values of a look's `headwear`.
const std::vector<std::string>& HeadwearKinds();

/// Why `name` cannot be a level's name (empty when it can): at most
/// content_limits::kNameBytes, no path separators or control characters, not "." or "..".
std::string LevelNameProblem(const std::string& name);

// Reading: each adds every fault it finds to `report`, naming the file by the path given, and
// returns nothing when the file has any fault. A file is read only when it is a regular file
// inside `folder` (its own folder when empty), with links resolved, within its size cap
// (content_limits.h).
std::optional<ItemCatalogueFile> ReadItemCatalogue(const std::filesystem::path& file,
                                                   ContentReport& report,
                                                   const std::filesystem::path& folder = {});
std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, ContentReport& report,
                                       const std::filesystem::path& folder = {});
std::optional<LevelSetFile> ReadLevelSetFile(const std::filesystem::path& file,
                                             ContentReport& report,
                                             const std::filesystem::path& folder = {});

// The same from text already in memory; `file` names it in the faults, and a level is named
// `name`.
std::optional<ItemCatalogueFile> ParseItemCatalogue(std::string_view text, const std::string& file,
                                                    ContentReport& report);
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file,
                                        const std::string& name, ContentReport& report);
std::optional<LevelSetFile> ParseLevelSetFile(std::string_view text, const std::string& file,
                                              ContentReport& report);

/// The level file's JSON text, as the authoring tool writes it (numbers in their shortest
/// form, so files stay readable and diff well).
std::string LevelFileText(const LevelFile& level);
/// The record with every number as the level file writes it (six decimal places).
CharacterData RoundedForFile(const CharacterData& record);
/// Writes the text atomically (temporary file, then rename); false with a message on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);
