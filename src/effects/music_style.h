#pragma once

#include <cstdint>

/// The rhythm under the club's loop.
enum class MusicGroove : std::uint8_t {
    /// Kick on every beat, off-beat hats, claps on two and four.
    FourOnTheFloor,
    /// The same with open hats on the off-beats and the bass in octaves on every eighth.
    Disco,
    /// A kick on one and a snare on three of every bar: slower-feeling, heavier.
    HalfTime,
    /// Broken kicks (one, the "and" of two, four) and sixteenth hats.
    Breakbeat,
};

/// How a chapter's music varies the club's loop: its tempo, its key and its groove. The
/// defaults are the first chapter's loop.
struct MusicStyle {
    /// Beats per second (2 = 120 beats a minute); the loop is 16 beats long.
    float beatsPerSecond = 2.0f;
    /// Semitones the whole loop is moved by.
    int key = 0;
    MusicGroove groove = MusicGroove::FourOnTheFloor;

    bool operator==(const MusicStyle&) const = default;
};
