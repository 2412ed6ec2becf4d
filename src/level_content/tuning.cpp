/*
 * Turns a JSON document into a checked Tuning, or into nothing at all. One table ties each key to
 * its member and range, and it drives both the check of the document's keys and the reading of its
 * values. The two public functions bind a reader to the caller's report, parse from disk or from
 * memory, and then share TuningFrom. That step goes through the whole table before it gives up,
 * and compares the shares with each other only when no fault has been found.
 */
#include "level_content/tuning.h"

#include <vector>

#include "level_content/content_reader.h"

namespace {

struct Field {
    const char* key;
    // A pointer to member lets one loop write whichever value the row names.
    float Tuning::*member;
    float min;
    float max;
};

// Every tunable value with the range that keeps the game playable.
const std::vector<Field>& Fields() {
    // Built on the first call and reused afterwards. A new tunable needs a row here, or its key is
    // not among those the document may hold.
    static const std::vector<Field> fields = {
        {"sidesLimit", &Tuning::sidesLimit, 0.1f, 50.0f},
        {"joySens", &Tuning::joySens, 0.05f, 20.0f},
        {"trackLimits", &Tuning::trackLimits, 0.0f, 50.0f},
        {"doorSpeed", &Tuning::doorSpeed, 0.5f, 50.0f},  // a door that stands never ends a level
        {"filterWin", &Tuning::filterWin, 0.0f, 1.0f},
        {"winFilterPercentage", &Tuning::winFilterPercentage, 0.0f, 1.0f},
        {"delayToShowEndPanel", &Tuning::delayToShowEndPanel, 0.0f, 30.0f},
        {"fadeDuration", &Tuning::fadeDuration, 0.0f, 10.0f},
        {"tutorialStopTime", &Tuning::tutorialStopTime, 0.0f, 30.0f},
        {"roomFollowDistance", &Tuning::roomFollowDistance, 0.0f, 100.0f},
        {"doorOpeningHalfWidth", &Tuning::doorOpeningHalfWidth, 0.1f, 10.0f},
        {"doorWallWidth", &Tuning::doorWallWidth, 0.0f, 10.0f},
        {"shakeStrength", &Tuning::shakeStrength, 0.0f, 45.0f},
        {"strongerShakeStrength", &Tuning::strongerShakeStrength, 0.0f, 45.0f},
        {"twoStarShare", &Tuning::twoStarShare, 0.0f, 1.0f},
        {"threeStarShare", &Tuning::threeStarShare, 0.0f, 1.0f},
    };
    return fields;
}

std::optional<Tuning> TuningFrom(content_json::Reader& reader, const nlohmann::json& document) {
    std::vector<std::string> keys;
    for (const Field& field : Fields()) keys.emplace_back(field.key);
    if (!reader.Object(document, "", {}, keys)) return std::nullopt;

    // Starts from the defaults, and the order checks below see them too: a file that holds only
    // filterWin at 0.9 is refused, because twoStarShare stays at 0.85.
    Tuning tuning;
    for (const Field& field : Fields()) {
        if (!document.contains(field.key)) continue;
        const std::string path = std::string("/") + field.key;
        // A value that is refused does not stop the loop, so one pass can report several. The
        // partly filled result is dropped at the end.
        if (const auto value = reader.NumberIn(document[field.key], path, field.min, field.max))
            tuning.*field.member = *value;
    }
    // A win earns one star; the better stars must ask for more than the one before.
    if (reader.Faults() == 0 && tuning.twoStarShare < tuning.filterWin)
        reader.Fail("/twoStarShare", "expected a share of at least filterWin (" +
                                         std::to_string(tuning.filterWin) + "), got " +
                                         std::to_string(tuning.twoStarShare));
    // Equal shares pass, for example 1.0 and 1.0.
    if (reader.Faults() == 0 && tuning.threeStarShare < tuning.twoStarShare)
        reader.Fail("/threeStarShare", "expected a share of at least twoStarShare (" +
                                           std::to_string(tuning.twoStarShare) + "), got " +
                                           std::to_string(tuning.threeStarShare));
    if (reader.Faults() > 0) return std::nullopt;
    return tuning;
}

}  // namespace

std::optional<Tuning> ReadTuning(const std::filesystem::path& file, ContentReport& report,
                                 const std::filesystem::path& folder) {
    content_json::Reader reader(file, report);
    const auto document = reader.Parse(file, content_limits::kTuningFileBytes, folder);
    if (!document) return std::nullopt;
    return TuningFrom(reader, *document);
}

std::optional<Tuning> ParseTuning(std::string_view text, const std::string& file,
                                  ContentReport& report) {
    content_json::Reader reader(file, report);
    const auto document = reader.ParseText(text);
    if (!document) return std::nullopt;
    return TuningFrom(reader, *document);
}
