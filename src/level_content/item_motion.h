#pragma once

/// Motions an item can make on the track while it waits for the door. Both are driven by the
/// level's own clock and the door's position only, so a run plays the same way every time.

/// A kind's step to another lane (items.json, `laneChange`): when the door comes within `ahead`
/// units before the item along z, it steps `step` units sideways over `seconds`, towards the
/// middle of the track (from the middle, towards +x).
struct LaneChange {
    float step = 0.0f;
    float ahead = 0.0f;
    float seconds = 0.0f;

    bool Moves() const { return step > 0.0f; }
    bool operator==(const LaneChange&) const = default;
};

/// An item's swing side to side about its recorded x (a level record's `slide`): the offset is
/// amplitude * sin(2 pi (t / period + phase)), t the seconds since the level was laid out. The
/// characters of a wall share one slide, so the wall moves as one and its gap keeps its width.
struct Slide {
    float amplitude = 0.0f;
    float period = 1.0f;
    float phase = 0.0f;

    bool Moves() const { return amplitude > 0.0f; }
    bool operator==(const Slide&) const = default;
};

/// The slide's offset along x at `seconds` since the level was laid out.
float SlideOffset(const Slide& slide, double seconds);
/// Its fastest sideways speed, units per second.
float SlidePeakSpeed(const Slide& slide);
/// +1 or -1: the side a lane change from `x` steps to.
float LaneChangeSide(float x);
/// The lane change's offset along x `seconds` after it began (negative: not yet begun), from x.
float LaneChangeOffset(const LaneChange& change, float x, float seconds);
