/*
 * Draws a level from above as an RGBA picture and writes it to a PNG. DrawLevel works out how wide
 * the track has to be, then builds a TrackFrame that turns track units into pixels, a Legend for
 * the space below, and a Canvas with room for both. Distance z runs to the right and x downwards,
 * and a long track is cut into rows stacked under each other. The canvas has no blending, so
 * whatever is drawn later covers what was there, and the order of the calls decides what stays
 * visible.
 */
#include "level_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "gameplay/player_movement.h"
#include "level_content/track_placer.h"

// The tool writes its PNG itself: the game's writer belongs to the SDL back end, which the tool
// does not link. Static, so the two can never clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace level_author {
namespace {

using Color = std::array<std::uint8_t, 3>;

// These are display values and go into the picture as they stand; only the colours of an item's
// look pass through ToDisplay.
constexpr Color kBackground{24, 22, 32};
constexpr Color kTrack{46, 42, 60};
constexpr Color kLane{60, 56, 80};
constexpr Color kMark{82, 78, 104};
constexpr Color kMarkStrong{120, 116, 150};
constexpr Color kDoor{235, 235, 245};
constexpr Color kWall{120, 30, 44};
constexpr Color kStop{250, 210, 60};
constexpr Color kCool{80, 220, 120};
constexpr Color kLame{235, 70, 70};
constexpr Color kDigit{200, 196, 220};
constexpr Color kChequerDark{20, 20, 20};
constexpr Color kSwing{96, 84, 150};
constexpr Color kStep{250, 250, 255};

constexpr int kMarginLeft = 34;  // room for a row's distance
constexpr int kMargin = 8;
constexpr int kRowGap = 14;
// Lengths from here to kSameRow are in track units and get multiplied by the frame's scale, while
// the margins and the gap above are in pixels.
constexpr float kMarkEvery = 10.0f;
constexpr float kCharacterRadius = 0.32f;
constexpr float kPropHalf = 0.26f;
constexpr float kRing = 0.09f;
/// Lame characters side by side at most this far apart along x stand in one wall...
constexpr float kWallNeighbour = 0.9f;
/// ... when at least this many share a row (within kSameRow along z).
constexpr std::size_t kWallItems = 4;
constexpr float kSameRow = 0.05f;

// 3 x 5 glyphs, one row of three bits a line, top first: digits, then A to Z.
using Glyph = std::array<std::uint8_t, 5>;
// Text finds a glyph by subtracting '0' or 'a' from the character, so both tables must stay
// complete and in order.
constexpr std::array<Glyph, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};
constexpr std::array<Glyph, 26> kLetters = {{
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
    {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
    {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
    {7, 1, 2, 4, 7},
}};
// Each glyph cell becomes 2 x 2 pixels, so a glyph is 6 wide and 10 high; the fourth column in
// kAdvance is the blank between characters.
constexpr int kTextScale = 2;
/// Pixels a character of text takes along a line.
constexpr int kAdvance = 4 * kTextScale;
// An entry's text starts 16 pixels in, which leaves (128 - 16) / 8 = 14 characters before the next
// entry begins. The longest fixed label, "tutorial stop", has 13.
constexpr int kLegendEntry = 128;
constexpr int kLegendLine = 18;

// Clamping comes first because a negative base would give NaN and a value above 1 would not fit a
// byte. The curve is a plain power of 2.2: 0.5 becomes 186.
std::uint8_t ToDisplay(float linear) {
    // The look's colours are linear; a PNG is sRGB.
    const float clamped = std::clamp(linear, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(std::pow(clamped, 1.0f / 2.2f) * 255.0f));
}

class Canvas {
public:
    Canvas(int width, int height) : picture_{width, height, {}} {
        // The size must already be in picture_ here, since Fill clips against it.
        picture_.rgba.resize(static_cast<std::size_t>(width) * height * 4, 255);
        Fill(0, 0, width, height, kBackground);
    }

    /// The rectangle [x0, x1) x [y0, y1), clipped to the picture.
    void Fill(int x0, int y0, int x1, int y1, Color color) {
        // Set does not check its coordinates, so clipping has to happen before the loops. A
        // rectangle that lies outside, or whose ends are swapped, paints nothing.
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, picture_.width);
        y1 = std::min(y1, picture_.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, color);
    }

    // A pixel belongs to the disc when its centre, half a pixel in from its corner, lies within
    // the radius. A disc at (5, 5) of radius 1 covers four pixels, 4 and 5 in each direction. The
    // loops are held to the picture, as Set requires.
    void Disc(float cx, float cy, float radius, Color color) {
        const int x0 = static_cast<int>(std::floor(cx - radius));
        const int x1 = static_cast<int>(std::ceil(cx + radius));
        const int y0 = static_cast<int>(std::floor(cy - radius));
        const int y1 = static_cast<int>(std::ceil(cy + radius));
        for (int y = std::max(y0, 0); y <= std::min(y1, picture_.height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, picture_.width - 1); ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= radius * radius) Set(x, y, color);
            }
    }

    /// `text` (digits, letters shown in capitals, spaces) in 3 x 5 glyphs from `left`.
    void Text(const std::string& text, int left, int top, Color color) {
        // A character without a glyph, such as a space, draws nothing but still advances x, so the
        // text after it keeps its place.
        int x = left;
        for (const char c : text) {
            const Glyph* glyph = nullptr;
            if (c >= '0' && c <= '9') glyph = &kDigits[static_cast<std::size_t>(c - '0')];
            if (c >= 'a' && c <= 'z') glyph = &kLetters[static_cast<std::size_t>(c - 'a')];
            if (c >= 'A' && c <= 'Z') glyph = &kLetters[static_cast<std::size_t>(c - 'A')];
            // The mask 4 >> column tests 4, 2 and 1 from left to right, so a row value of 6 lights
            // the left and middle cells.
            for (int row = 0; glyph && row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if ((*glyph)[static_cast<std::size_t>(row)] & (4 >> column))
                        Fill(x + column * kTextScale, top + row * kTextScale,
                             x + (column + 1) * kTextScale, top + (row + 1) * kTextScale, color);
            x += kAdvance;
        }
    }

    // Must be the last call on a canvas: the pixels move out while the width and height stay, so
    // later drawing would index an empty vector.
    Picture Take() { return std::move(picture_); }

private:
    // Needs x and y inside the picture. Pixels lie row by row, four bytes each: in a picture 100
    // wide, (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    void Set(int x, int y, Color color) {
        std::uint8_t* pixel =
            &picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
        pixel[0] = color[0];
        pixel[1] = color[1];
        pixel[2] = color[2];
        pixel[3] = 255;
    }

    Picture picture_;
};

/// Where the track's places fall in the picture: rows of `rowLength` units stacked downwards.
class TrackFrame {
public:
    // The row length and the pixels per unit must be above zero: the first is divided by here, and
    // DrawLevel divides by the second.
    TrackFrame(const PictureOptions& options, float halfWidth, float length)
        : options_(options), halfWidth_(halfWidth), length_(length) {}

    // The small subtraction keeps rounding noise from adding an empty row: with rows of 50, a
    // length of 100.001 still gives 2 rows, while 101 gives 3.
    int Rows() const {
        return std::max(1, static_cast<int>(std::ceil(length_ / options_.rowLength - 1e-4f)));
    }
    int RowHeight() const { return static_cast<int>(std::lround(2.0f * halfWidth_ * Scale())); }
    int Width() const {
        return kMarginLeft + static_cast<int>(std::lround(options_.rowLength * Scale())) + kMargin;
    }
    // Each row brings a gap with it, and the one after the last row is taken off again.
    int Height() const { return 2 * kMargin + Rows() * (RowHeight() + kRowGap) - kRowGap; }
    float Scale() const { return options_.pixelsPerUnit; }

    // Clamping keeps the track's very end in the last row. With a length of 100 and rows of 50, z
    // = 100 would be row 2, but it becomes row 1 and lands on that row's right edge.
    int RowOf(float z) const {
        return std::clamp(static_cast<int>(std::floor(z / options_.rowLength)), 0, Rows() - 1);
    }
    int RowTop(int row) const { return kMargin + row * (RowHeight() + kRowGap); }
    float X(float z) const {
        return static_cast<float>(kMarginLeft) +
               (z - static_cast<float>(RowOf(z)) * options_.rowLength) * Scale();
    }
    // The row's top edge is x = -halfWidth_, so x grows downwards.
    float Y(float x, float z) const {
        return static_cast<float>(RowTop(RowOf(z))) + (x + halfWidth_) * Scale();
    }

    /// A band across the track from z0 to z1 (within one row) between x0 and x1.
    void Band(Canvas& canvas, float z0, float z1, float x0, float x1, Color color) const {
        // The row comes from z0 alone; a z1 past the row's end runs into the right margin instead
        // of wrapping, which is why Stretch cuts long bands up.
        const int row = RowOf(z0);
        const float rowStart = static_cast<float>(row) * options_.rowLength;
        const auto px = [&](float z) {
            return kMarginLeft + static_cast<int>(std::lround((z - rowStart) * Scale()));
        };
        const auto py = [&](float x) {
            return RowTop(row) + static_cast<int>(std::lround((x + halfWidth_) * Scale()));
        };
        // A band is at least one pixel wide along z, so a thin line does not vanish at a small
        // scale. Across the track there is no such minimum.
        canvas.Fill(px(z0), py(x0), std::max(px(z1), px(z0) + 1), py(x1), color);
    }

    /// The same over as many rows as it takes.
    void Stretch(Canvas& canvas, float z0, float z1, float x0, float x1, Color color) const {
        // Cuts the band at row ends: with rows of 50, a stretch from 0 to 120 becomes 0 to 50, 50
        // to 100 and 100 to 120.
        for (float from = z0; from < z1;) {
            const float rowEnd = (static_cast<float>(RowOf(from)) + 1.0f) * options_.rowLength;
            const float to = std::min(z1, rowEnd);
            Band(canvas, from, to, x0, x1, color);
            // RowOf stops at the last row, so for a length just past a whole number of rows rowEnd
            // can equal from. Without this exit the loop would then never advance.
            if (to <= from) break;
            from = to;
        }
    }

    float HalfWidth() const { return halfWidth_; }

private:
    PictureOptions options_;
    float halfWidth_;
    float length_;
};

// Pairs a level record with its catalogue entry. Both pointers refer to the caller's data, which
// must outlive the list, and definition may be null, so check it before use.
struct Placed {
    const CharacterData* record;
    const ItemDefinition* definition;
};

void DrawWalls(Canvas& canvas, const TrackFrame& frame, const std::vector<Placed>& items) {
    // Lame characters in rows across the track.
    std::map<long, std::vector<const CharacterData*>> rows;
    // Rounding z / 0.05 gives the row's key: 12.01 and 12.02 both come out as 240. Items with no
    // definition, or that are cool, do not count towards a wall.
    for (const Placed& item : items)
        if (item.definition && item.definition->tag == "Character" && item.definition->coolness < 1)
            rows[std::lround(item.record->position.z / kSameRow)].push_back(item.record);
    for (auto& [key, row] : rows) {
        if (row.size() < kWallItems) continue;
        // The loop below compares neighbours in the list, so they must be in order of x first.
        std::sort(row.begin(), row.end(), [](const CharacterData* a, const CharacterData* b) {
            return a->position.x < b->position.x;
        });
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            const glm::vec3 a = row[i]->position;
            const glm::vec3 b = row[i + 1]->position;
            // Only the space between these two stays open. With x at -1.6, -0.8, 0 and 1.6 the
            // wall runs from -1.6 to 0, and the 1.6 after it is the gap. The minimum of four
            // counts the whole row, not each piece.
            if (b.x - a.x > kWallNeighbour) continue;  // the gap
            // Applied to both sides of the row, so the wall is 0.84 units deep along z.
            const float thickness = 0.42f;
            frame.Band(canvas, a.z - thickness, a.z + thickness, a.x, b.x, kWall);
        }
    }
}

/// An item's mark: a disc for a character, a square for a prop, in its kind's colour, ringed
/// green when it is cool and red when it is lame.
void DrawMarker(Canvas& canvas, float cx, float cy, const ItemDefinition* definition, float scale) {
    // An item missing from the catalogue counts as lame here and ends up as a grey square with a
    // red ring.
    const bool cool = definition && definition->coolness >= 1;
    const Color ring = cool ? kCool : kLame;
    Color fill{128, 128, 128};
    if (definition) {
        const glm::vec3 c = definition->look.primary;
        fill = {ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b)};
    }
    // At least 2 pixels, so the ring still shows when the scale is small: at 10 pixels per unit,
    // 0.09 units would be under one pixel.
    const float ringWidth = std::max(kRing * scale, 2.0f);
    if (definition && definition->tag == "Character") {
        // The ring is a full disc in the ring's colour with a smaller one painted over it, so the
        // order of the two matters.
        canvas.Disc(cx, cy, kCharacterRadius * scale, ring);
        canvas.Disc(cx, cy, kCharacterRadius * scale - ringWidth, fill);
        return;
    }
    const auto square = [&](float half, Color color) {
        canvas.Fill(static_cast<int>(std::lround(cx - half)),
                    static_cast<int>(std::lround(cy - half)),
                    static_cast<int>(std::lround(cx + half)),
                    static_cast<int>(std::lround(cy + half)), color);
    };
    square(kPropHalf * scale, ring);
    square(kPropHalf * scale - ringWidth, fill);
}

// Under the marks: the swing of each item that slides, a pale band as wide as it goes, and the
// step of each one that changes lane, a line to where it steps with a dot at its end.
void DrawMotions(Canvas& canvas, const TrackFrame& frame, const std::vector<Placed>& items) {
    for (const Placed& item : items) {
        const glm::vec3 p = item.record->position;
        // The swing belongs to the single record, while the lane change further down belongs to
        // the item's kind. An item can have both.
        if (const Slide& slide = item.record->slide; slide.Moves())
            frame.Band(canvas, p.z - 0.12f, p.z + 0.12f, p.x - slide.amplitude,
                       p.x + slide.amplitude, kSwing);
        if (!item.definition || !item.definition->laneChange.Moves()) continue;
        // LaneChangeSide gives the direction, so the target may lie on either side of the item.
        // Band needs its smaller x first, hence the min and max below.
        const float to = p.x + LaneChangeSide(p.x) * item.definition->laneChange.step;
        frame.Band(canvas, p.z - 0.05f, p.z + 0.05f, std::min(p.x, to), std::max(p.x, to), kStep);
        canvas.Disc(frame.X(p.z), frame.Y(to, p.z), 0.14f * frame.Scale(), kStep);
    }
}

// Runs over the whole list after DrawMotions has finished, so no item's band can cover another
// item's mark.
void DrawItems(Canvas& canvas, const TrackFrame& frame, const std::vector<Placed>& items) {
    for (const Placed& item : items) {
        const glm::vec3 p = item.record->position;
        DrawMarker(canvas, frame.X(p.z), frame.Y(p.x, p.z), item.definition, frame.Scale());
    }
}

/// What each mark means, under the track: every kind of the catalogue, then the rest.
class Legend {
public:
    // At least one entry fits on a line, however narrow the picture, because Height and Draw
    // divide by perLine_. The catalogue is held by reference and must outlive the legend.
    Legend(const ItemCatalogueFile& catalogue, int width)
        : catalogue_(catalogue), perLine_(std::max(1, (width - kMarginLeft) / kLegendEntry)) {}

    // Lines are rounded up: 20 kinds and 6 others at 4 a line make 7 lines, so 7 * 18 + 8 = 134
    // pixels. The canvas is sized from this before anything is drawn.
    int Height() const {
        const int entries = static_cast<int>(catalogue_.items.size()) + kOthers;
        return ((entries + perLine_ - 1) / perLine_) * kLegendLine + kMargin;
    }

    void Draw(Canvas& canvas, int top, float scale) const {
        int entry = 0;
        // Hands out the next cell, left to right and then down, and counts it. Each entry must
        // call it exactly once to match the number Height reckons with.
        const auto place = [&](int& x, int& y) {
            x = kMarginLeft + (entry % perLine_) * kLegendEntry;
            y = top + (entry / perLine_) * kLegendLine;
            ++entry;
        };
        int x = 0;
        int y = 0;
        for (const ItemDefinition& item : catalogue_.items) {
            place(x, y);
            DrawMarker(canvas, static_cast<float>(x) + 6.0f, static_cast<float>(y) + 5.0f, &item,
                       scale);
            canvas.Text(std::string(ItemTypeName(item.kind)), x + 16, y, kDigit);
        }
        place(x, y);
        canvas.Fill(x, y, x + 4, y + 10, kDoor);
        canvas.Fill(x + 8, y, x + 12, y + 10, kDoor);
        canvas.Text("door", x + 16, y, kDigit);
        place(x, y);
        canvas.Fill(x, y + 2, x + 12, y + 8, kWall);
        canvas.Text("wall", x + 16, y, kDigit);
        place(x, y);
        canvas.Fill(x, y + 4, x + 12, y + 7, kSwing);
        canvas.Text("slide", x + 16, y, kDigit);
        place(x, y);
        canvas.Fill(x, y + 5, x + 9, y + 6, kStep);
        canvas.Disc(static_cast<float>(x) + 10.0f, static_cast<float>(y) + 5.5f, 2.0f, kStep);
        canvas.Text("lane change", x + 16, y, kDigit);
        place(x, y);
        canvas.Fill(x + 5, y - 1, x + 7, y + 11, kStop);
        canvas.Text("tutorial stop", x + 16, y, kDigit);
        place(x, y);
        // Four cells, two by two: 0 and 3 are light, 1 and 2 dark.
        for (int i = 0; i < 4; ++i)
            canvas.Fill(x + (i % 2) * 4, y + (i / 2) * 5, x + (i % 2) * 4 + 4, y + (i / 2) * 5 + 5,
                        i == 0 || i == 3 ? kDoor : kChequerDark);
        canvas.Text("end", x + 16, y, kDigit);
    }

private:
    // The fixed entries Draw adds after the catalogue's: door, wall, slide, lane change, tutorial
    // stop and end. It has to grow with them, or a last line may fall below the canvas and be
    // clipped.
    static constexpr int kOthers = 6;
    const ItemCatalogueFile& catalogue_;
    int perLine_;
};

}  // namespace

Picture DrawLevel(const LevelFile& level, const ItemCatalogueFile& catalogue, const Tuning& tuning,
                  const PictureOptions& options) {
    // A length of at least 1 keeps the track visible even when the level gives zero.
    const float length = std::max(level.trackLenght, 1.0f);
    const float doorHalf = tuning.doorOpeningHalfWidth + tuning.doorWallWidth;
    // Wide enough for every item and the door; half-units keep the rows tidy.
    float halfWidth = std::max(tuning.trackLimits + 0.5f, doorHalf + 0.25f);
    // A sliding item needs room for its whole swing, so its amplitude is added to its distance
    // from the middle.
    for (const CharacterData& record : level.data)
        halfWidth =
            std::max(halfWidth, std::abs(record.position.x) + record.slide.amplitude + 0.5f);
    // Rounds up to the next half unit: 3.2 becomes 3.5.
    halfWidth = std::ceil(halfWidth * 2.0f) / 2.0f;

    // The order is fixed by what each needs: the legend takes its width from the frame, and the
    // canvas its height from both.
    const TrackFrame frame(options, halfWidth, length);
    const Legend legend(catalogue, frame.Width());
    Canvas canvas(frame.Width(), frame.Height() + legend.Height());

    frame.Stretch(canvas, 0.0f, length, -halfWidth, halfWidth, kTrack);
    frame.Stretch(canvas, 0.0f, length, -tuning.trackLimits, tuning.trackLimits, kLane);
    for (float z = kMarkEvery; z < length; z += kMarkEvery) {
        // Every fifth mark, at 50, 100 and so on, is the stronger one.
        const bool strong = std::fmod(z, 50.0f) < 1e-3f;
        // Half a pixel to either side of z, which makes the line about one pixel wide at any
        // scale.
        const float thin = 0.5f / frame.Scale();
        frame.Band(canvas, z - thin, z + thin, -halfWidth, halfWidth, strong ? kMarkStrong : kMark);
    }
    for (int row = 0; row < frame.Rows(); ++row) {
        const int distance = static_cast<int>(std::lround(row * options.rowLength));
        const std::string text = std::to_string(distance);
        // Aligned to the right, ending 4 pixels before the track: "100" is 24 pixels wide and
        // starts at 34 - 4 - 24 = 6.
        canvas.Text(text, kMarginLeft - 4 - static_cast<int>(text.size()) * kAdvance,
                    frame.RowTop(row) + 2, kDigit);
    }

    // The door where it starts, its opening around its centre.
    const float doorZ = PlayerMovement::kRestartPosition.z;
    const float doorDepth = 0.15f;
    frame.Band(canvas, doorZ - doorDepth, doorZ + doorDepth, -doorHalf,
               -tuning.doorOpeningHalfWidth, kDoor);
    frame.Band(canvas, doorZ - doorDepth, doorZ + doorDepth, tuning.doorOpeningHalfWidth, doorHalf,
               kDoor);

    // The end trigger, chequered.
    const float end = std::max(0.0f, length - TrackPlacer::kEndTrackInset);
    const float check = 0.25f;
    // Two columns of cells, the second shifted by one so that the colours alternate both ways. As
    // halfWidth is a multiple of 0.5, whole cells of 0.25 fill the track: a width of 7 takes 28.
    for (int i = 0; i < 2; ++i)
        for (float x = -halfWidth; x < halfWidth - 1e-4f; x += check) {
            const bool dark = (static_cast<int>(std::lround((x + halfWidth) / check)) + i) % 2;
            frame.Band(canvas, end + i * check, end + (i + 1) * check, x,
                       std::min(x + check, halfWidth), dark ? kChequerDark : kDoor);
        }

    for (const TutorialStopRecord& stop : level.tutorialStops) {
        // One pixel to either side, so the stop's line is twice as thick as a distance mark. Its
        // dot sits on the row's top edge.
        const float thick = 1.0f / frame.Scale();
        frame.Band(canvas, stop.z - thick, stop.z + thick, -halfWidth, halfWidth, kStop);
        canvas.Disc(frame.X(stop.z), frame.Y(-halfWidth, stop.z), 0.3f * frame.Scale(), kStop);
    }

    std::vector<Placed> items;
    for (const CharacterData& record : level.data)
        items.push_back({&record, catalogue.Find(record.type)});
    // Walls lie lowest, then the motions, then the marks, so an item stays readable where all
    // three meet.
    DrawWalls(canvas, frame, items);
    DrawMotions(canvas, frame, items);
    DrawItems(canvas, frame, items);
    legend.Draw(canvas, frame.Height(), frame.Scale());
    return canvas.Take();
}

bool WritePicture(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    // The size is checked first, so an empty picture counts as a failure without calling the
    // encoder. The pixels must hold 4 bytes each with no padding, since a row is taken as width *
    // 4 bytes. The error text is set only on failure.
    if (picture.width <= 0 || picture.height <= 0 ||
        !stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

}  // namespace level_author
