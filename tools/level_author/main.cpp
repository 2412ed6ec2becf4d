// The level authoring tool. It lays a track out from a few parameters (or takes an existing level
// file), instantiates the items in a world of its own, captures them through the level record's
// SetItemList and writes the level file. See docs/content.md.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level_content/content_files.h"
#include "level_content/content_library.h"
#include "level_content/item.h"
#include "level_content/level_saved_data.h"
#include "level_content/tuning.h"
#include "level_picture.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/world.h"
#include "shared/asset.h"
#include "track_layout.h"

namespace {

// Printed to stdout for `--help` and to stderr after every usage error. The limits and defaults
// named here are plain text: the real ones are the arguments Parse passes to the number parsers
// and the initial values of Options and its members, so both places have to change together.
constexpr const char* kUsage =
    "usage: level_author make --out FILE [options]\n"
    "       level_author recapture FILE [--content DIR]\n"
    "       level_author picture LEVEL --out FILE.png [--content DIR] [--scale PX] [--row L]\n"
    "\n"
    "make lays a track out, captures it and writes the level file FILE (its name is the level's).\n"
    "recapture reads FILE, places its items again, captures them and rewrites FILE with the\n"
    "total coolness worked out afresh.\n"
    "picture draws LEVEL (a level file, or the name of one in the content's levels/) seen from\n"
    "above into FILE.png: the track in rows of L units (default 50) at PX pixels a unit\n"
    "(default 16), items by kind, walls, tutorial stops and the end.\n"
    "\n"
    "  --content DIR   content directory with items.json (default: the project's assets)\n"
    "  --room NAME     club room template of the level (default room_basic)\n"
    "  --length L      track length in world units (default 100, at least 30)\n"
    "  --density D     loose items per 10 units of track (default 1.5, 0 to 20)\n"
    "  --mix C:L:P     weights of cool characters, lame characters and props (default 6:3:1)\n"
    "  --walls N       walls of lame characters to steer around (default 0, at most 40)\n"
    "  --gap G         width of the gap in each wall (default 2.5, 0.5 to 5)\n"
    "  --seed S        seed of the layout (default 1)\n"
    "  --tutorial-stop Z:TEXT  halt the door at track position Z with TEXT (repeatable)\n"
    "  --patterns P,... stretches laid out to a plan, spread among the walls in this order:\n"
    "                  cluster, zigzag, lanes, shifting-walls, props, vip, hoppers,\n"
    "                  sliding-walls (repeats allowed)\n";

// Exit statuses: 2 when the arguments are wrong, 3 when reading content or writing a result fails.
// Scripts can tell the two apart.
constexpr int kUsageError = 2;
constexpr int kContentError = 3;

struct Options {
    std::string mode;
    // The role depends on the mode: the output for make, both input and output for recapture, and
    // the level to draw for picture, whose own output is `pictureFile`.
    std::filesystem::path file;
    std::filesystem::path content = CLUBDOOR_DEFAULT_CONTENT;
    std::string room = "room_basic";
    level_author::LayoutParameters layout;
    std::vector<TutorialStopRecord> tutorialStops;
    level_author::PictureOptions picture;
    std::filesystem::path pictureFile;
};

// Returns the exit status so that a caller can report and leave in one return statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "level_author: %s\n%s", message.c_str(), kUsage);
    return kUsageError;
}

// Accepts a number only if it fills the whole text and lies within [min, max], ends included:
// "2.5" passes, "2.5m" and an empty text do not.
bool ParseFloat(std::string_view text, float min, float max, float& out) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The finite test is needed beside the range test, because a NaN compares false with both
    // limits and would otherwise slip through.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max)
        return false;
    // Written only on success, so a refused value leaves the caller's default in place.
    out = value;
    return true;
}

template <class Int>
bool ParseInt(std::string_view text, Int min, Int max, Int& out) {
    // from_chars reports a number too large for Int as an error, and for an unsigned Int it takes
    // no minus sign, so "-1" as a seed is refused instead of wrapping round.
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// Reads three weights by cutting the text at each colon. "6:3:1" gives 6 and leaves "3:1", then
// gives 3 and leaves "1", and the last part takes all that remains. A fourth weight, as in
// "6:3:1:2", therefore fails, since "1:2" is not a number. The layout changes only once all three
// parts are good.
bool ParseMix(std::string_view text, level_author::LayoutParameters& layout) {
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = i < 2 ? text.find(':') : text.size();
        if (colon == std::string_view::npos) return false;
        if (!ParseFloat(text.substr(0, colon), 0.0f, 1000.0f, parts[i])) return false;
        text = i < 2 ? text.substr(colon + 1) : std::string_view();
    }
    // Only the proportions count, so the weights need no fixed sum, but at least one must be above
    // zero for LayOutTrack to have something to draw from.
    if (parts[0] + parts[1] + parts[2] <= 0.0f) return false;
    layout.cool = parts[0];
    layout.lame = parts[1];
    layout.prop = parts[2];
    return true;
}

// "Z:TEXT": a tutorial stop at track position Z (above 0) showing TEXT.
bool ParseTutorialStop(std::string_view text, std::vector<TutorialStopRecord>& stops) {
    // The first colon ends the position, so the text may hold more of them: "30:Wait: look" stops
    // at 30 with "Wait: look". An empty text is refused.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 >= text.size()) return false;
    float z = 0.0f;
    if (!ParseFloat(text.substr(0, colon), 0.001f, 2000.0f, z)) return false;
    // Stops must be given in strictly rising order of z; a repeated position is refused as well.
    if (!stops.empty() && z <= stops.back().z) return false;
    stops.push_back({z, std::string(text.substr(colon + 1))});
    return true;
}

// "cluster,zigzag,...": the patterns in track order (at most 40).
bool ParsePatterns(std::string_view text, std::vector<level_author::Pattern>& patterns) {
    // A second `--patterns` replaces the first list, whereas repeated `--tutorial-stop` options
    // add up.
    patterns.clear();
    for (;;) {
        const std::size_t comma = text.find(',');
        level_author::Pattern pattern{};
        // Without a comma, substr takes the rest of the text, which is the last name. An empty
        // name, as left by a doubled or trailing comma, matches no pattern and fails. The size is
        // tested before the push, so the 41st name is the one refused.
        if (!level_author::ParsePattern(text.substr(0, comma), pattern) || patterns.size() == 40)
            return false;
        patterns.push_back(pattern);
        if (comma == std::string_view::npos) return true;
        text = text.substr(comma + 1);
    }
}

/// Parses the arguments; returns 0, or the exit status of a usage error it has reported.
int Parse(int argc, char** argv, Options& options) {
    if (argc < 2) return UsageError("no mode given");
    options.mode = argv[1];
    if (options.mode == "--help" || options.mode == "-h") {
        std::fputs(kUsage, stdout);
        // Leaves the program here, because returning 0 would tell main to carry on with the mode.
        std::exit(0);
    }
    if (options.mode != "make" && options.mode != "recapture" && options.mode != "picture")
        return UsageError("unknown mode '" + options.mode + "'");

    int i = 2;
    if (options.mode == "recapture" || options.mode == "picture") {
        // An option in the file's place means the file was left out, so it is not taken as a name.
        if (argc < 3 || std::string_view(argv[2]).starts_with("--"))
            return UsageError(options.mode + " needs the level file");
        options.file = argv[2];
        i = 3;
    }
    for (; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Every option takes exactly one value, so the loop consumes arguments in pairs, and the
        // value is taken as it stands even if it begins with dashes.
        if (i + 1 >= argc) return UsageError("option '" + std::string(option) + "' needs a value");
        const std::string_view value = argv[++i];
        // The branches below test the mode along with the name, so an option that belongs to
        // another mode ends up as unknown. Those that need a check clear `ok`, and one message
        // after the chain covers them.
        bool ok = true;
        if (option == "--content")
            options.content = std::string(value);
        else if (option == "--out" && options.mode == "make")
            options.file = std::string(value);
        else if (option == "--out" && options.mode == "picture")
            options.pictureFile = std::string(value), ok = !value.empty();
        else if (option == "--scale" && options.mode == "picture")
            ok = ParseFloat(value, 2.0f, 64.0f, options.picture.pixelsPerUnit);
        else if (option == "--row" && options.mode == "picture")
            ok = ParseFloat(value, 10.0f, 1000.0f, options.picture.rowLength);
        else if (option == "--room" && options.mode == "make")
            options.room = std::string(value), ok = !value.empty();
        else if (option == "--length" && options.mode == "make")
            ok = ParseFloat(value, level_author::kMinimumLength, 2000.0f, options.layout.length);
        else if (option == "--density" && options.mode == "make")
            ok = ParseFloat(value, 0.0f, 20.0f, options.layout.density);
        else if (option == "--mix" && options.mode == "make")
            ok = ParseMix(value, options.layout);
        else if (option == "--walls" && options.mode == "make")
            ok = ParseInt(value, 0, 40, options.layout.walls);
        else if (option == "--gap" && options.mode == "make")
            ok = ParseFloat(value, 0.5f, 5.0f, options.layout.gap);
        else if (option == "--tutorial-stop" && options.mode == "make")
            ok = ParseTutorialStop(value, options.tutorialStops);
        else if (option == "--patterns" && options.mode == "make")
            ok = ParsePatterns(value, options.layout.patterns);
        else if (option == "--seed" && options.mode == "make")
            ok = ParseInt<std::uint64_t>(value, 0, UINT64_MAX, options.layout.seed);
        else
            return UsageError("unknown option '" + std::string(option) + "' for " + options.mode);
        if (!ok)
            return UsageError("bad value '" + std::string(value) + "' for " + std::string(option));
    }
    if (options.file.empty()) return UsageError("make needs --out FILE");
    // Tested after the loop, since `--out` may stand anywhere among the options.
    if (options.mode == "picture" && options.pictureFile.empty())
        return UsageError("picture needs --out FILE.png");
    return 0;
}

/// Instantiates each record's item at its placement and captures them into `record`.
void Capture(const ContentLibrary& content, const std::vector<CharacterData>& items,
             LevelSavedData& record) {
    // The world lasts only for this call, so the pointers gathered in `objects` must not be used
    // after it returns.
    platform::World world;
    platform::Scene& scene = world.GetScene();
    std::vector<platform::SceneObject*> objects;
    for (const CharacterData& item : items) {
        const platform::TemplateRef prefab = content.Library()->GetItemByType(item.type);
        platform::SceneObject& object = scene.Instantiate(*prefab, item.position, item.rotation);
        // Instantiate takes only position and rotation, so scale and slide are set afterwards, and
        // both must be in place before SetItemList reads the objects.
        object.GetTransform().SetLocalScale(item.scale);
        if (Item* placed = object.GetComponent<Item>()) placed->slide = item.slide;
        objects.push_back(&object);
    }
    record.SetItemList(objects);
}

// Returns the exit status for main: 0, or kContentError once the reason is on stderr.
int Write(const LevelFile& level, const std::filesystem::path& file) {
    std::string error;
    if (!WriteTextFile(file, LevelFileText(level), error)) {
        std::fprintf(stderr, "level_author: %s\n", error.c_str());
        return kContentError;
    }
    std::printf("%s: %zu items, track %.1f units, total coolness %d\n", file.string().c_str(),
                level.data.size(), level.trackLenght, level.totalCoolness);
    return 0;
}

/// Draws the level named by options.file (a file, or a level of the content) from above.
int DrawPicture(const Options& options, const ContentLibrary& content) {
    std::filesystem::path file = options.file;
    std::error_code missing;
    // An existing path wins over a level of the same name in the content. Otherwise "intro"
    // becomes levels/intro.json under the content directory. The error_code overload keeps a
    // failed lookup from throwing; it simply counts as not found.
    if (!std::filesystem::exists(file, missing))
        file = options.content / "levels" / (options.file.string() + ".json");
    ContentReport report;
    // Level and tuning are both read before either is tested, so one run can report the problems
    // of both.
    const auto level = ReadLevelFile(file, report);
    const auto tuning = ReadTuning(options.content / "tuning.json", report, options.content);
    if (!level || !tuning) {
        std::fputs(report.Text().c_str(), stderr);
        return kContentError;
    }
    const level_author::Picture picture =
        level_author::DrawLevel(*level, content.Catalogue(), *tuning, options.picture);
    std::string error;
    if (!level_author::WritePicture(options.pictureFile, picture, error)) {
        std::fprintf(stderr, "level_author: %s\n", error.c_str());
        return kContentError;
    }
    std::printf("%s: %s seen from above, %dx%d\n", options.pictureFile.string().c_str(),
                level->name.c_str(), picture.width, picture.height);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = Parse(argc, argv, options); status != 0) return status;

    // Declared before the library and the record that depend on it, so that it is destroyed after
    // them.
    AssetRegistry assets;
    ContentLibrary content(assets);
    ContentReport report;
    // Needed in every mode: picture draws from the catalogue, while make and recapture take the
    // item templates from the library.
    if (!content.LoadItems(options.content, report)) {
        std::fputs(report.Text().c_str(), stderr);
        return kContentError;
    }

    if (options.mode == "picture") return DrawPicture(options, content);

    LevelSavedData& record = assets.Create<LevelSavedData>("authored");
    // Copied into the level at the end, so a recaptured file gets this value too, whatever it held
    // before.
    record.currentScriptUsage = ScriptUsage::Track;
    LevelFile level;

    if (options.mode == "make") {
        std::vector<CharacterData> items;
        for (const auto& placed : level_author::LayOutTrack(options.layout, content))
            items.push_back({placed.type, placed.position,
                             platform::QuatFromEuler({0.0f, placed.yawDegrees, 0.0f}),
                             glm::vec3(1.0f), placed.slide});
        // The name is the output file's without directory and extension: "out/intro.json" makes
        // "intro".
        level.name = options.file.stem().string();
        level.roomPrefab = options.room;
        level.tutorialStops = options.tutorialStops;
        record.trackLenght = options.layout.length;
        Capture(content, items, record);
        // Captured once more from the numbers as the file keeps them, so that a later
        // recapture of the file writes back exactly the same placements.
        std::vector<CharacterData> asWritten;
        // Rounded into a separate list, because Capture refills the record that is being read
        // here.
        for (const CharacterData& item : record.data) asWritten.push_back(RoundedForFile(item));
        Capture(content, asWritten, record);
    } else {
        auto existing = ReadLevelFile(options.file, report);
        if (!existing) {
            std::fputs(report.Text().c_str(), stderr);
            return kContentError;
        }
        // Takes over the whole file, so whatever is not reassigned below, such as the name and the
        // tutorial stops, is written back as it was read.
        level = std::move(*existing);
        record.trackLenght = level.trackLenght;
        Capture(content, level.data, record);
    }

    // From here both modes run alike: the captured values replace those in `level`, including the
    // total coolness.
    level.currentScriptUsage = record.currentScriptUsage;
    level.data = record.data;
    level.trackLenght = record.trackLenght;
    level.totalCoolness = record.totalCoolness;
    // For recapture this overwrites the file that was read, and it is reached only after reading
    // and capturing are done.
    return Write(level, options.file);
}
