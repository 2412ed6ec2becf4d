/*
 * Loads the content folder step by step: tuning, then rooms, then the library that takes the room
 * templates, then a check of the tuning against the level stars. Faults from these steps gather in
 * one report, and a fault does not end the run. The one-line summary counts whatever was loaded.
 */
#include "level_content/content_loading.h"

#include "level_content/locate_faults.h"
#include "level_content/content_reader.h"
#include "level_content/room_library.h"

std::string LoadContent(const std::filesystem::path& contentDir, AssetRegistry& assets,
                        ContentReport& report, std::unique_ptr<ContentLibrary>* library,
                        Tuning* tuning) {
    const auto tuned = ReadTuning(contentDir / "tuning.json", report, contentDir);
    if (tuning && tuned) *tuning = *tuned;
    RoomLibrary rooms;
    for (const RoomFileError& error : rooms.LoadFolder(contentDir / "rooms", contentDir))
        report.Add(error.file, error.path, error.expected);
    // The rooms go in ahead of Load, which checks the level files against the room names and place
    // counts.
    auto content = std::make_unique<ContentLibrary>(assets);
    for (const auto& room : rooms.Templates())
        content->AddRoomTemplate(room, rooms.FindRecord(room->Name())->places.size());
    content->Load(contentDir, report);
    // A win earns the first star, so a level's second star cannot ask for less than a win.
    if (tuned)
        for (const auto& [name, stars] : content->LevelStars())
            if (stars.two < tuned->filterWin)
                report.Add((contentDir / "levelset.json").string(),
                           "/stars/" + content_json::Reader::Pointer(name) + "/0",
                           "expected a two-star share of at least filterWin (" +
                               std::to_string(tuned->filterWin) + "), got " +
                               std::to_string(stars.two));
    // Comes after the star check, whose faults are added with a path but no line or column.
    LocateFaults(report, contentDir);
    std::string tutorials;
    if (content->TutorialLevels())
        for (int index : content->TutorialLevels()->Items())
            tutorials += (tutorials.empty() ? "" : ", ") + std::to_string(index);
    // Put together before the move below empties content. The level set and tutorial list are null
    // if they were not built, and then read as 0 levels and "none".
    const std::string summary =
        std::to_string(content->Catalogue().items.size()) + " item kinds, " +
        std::to_string(rooms.Count()) + " rooms, " + std::to_string(content->Levels().size()) +
        " level files, " + std::to_string(content->LevelSet() ? content->LevelSet()->Count() : 0) +
        " levels in the set, tutorial levels: " + (tutorials.empty() ? "none" : tutorials);
    if (library) *library = std::move(content);
    return summary;
}
