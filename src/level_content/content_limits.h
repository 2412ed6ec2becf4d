#pragma once

#include <cstddef>

// The caps and ranges that keep any content playable on a phone. docs/content.md lists them;
// a value outside them is a content fault, never a slow frame or a level that cannot end.
namespace content_limits {

// Bytes a content file may hold; a bigger one is refused before it is read whole.
inline constexpr std::size_t kItemsFileBytes = 256 * 1024;
inline constexpr std::size_t kLevelFileBytes = 1024 * 1024;
inline constexpr std::size_t kLevelSetFileBytes = 64 * 1024;
inline constexpr std::size_t kRoomFileBytes = 256 * 1024;
inline constexpr std::size_t kTuningFileBytes = 16 * 1024;

// Files a content folder may hold.
inline constexpr std::size_t kLevelFiles = 500;
inline constexpr std::size_t kRoomFiles = 32;

/// Containers nested inside one another in a JSON document.
inline constexpr std::size_t kJsonDepth = 32;
/// Faults listed for one file; the rest are counted in one line.
inline constexpr int kListedFaultsPerFile = 100;
/// Bytes of a name (level, room, animator, state, trigger).
inline constexpr std::size_t kNameBytes = 64;

// items.json.
inline constexpr std::size_t kCatalogueEntries = 64;
inline constexpr std::size_t kAnimators = 32;
inline constexpr std::size_t kAnimatorStates = 32;
inline constexpr std::size_t kAnimatorTransitions = 128;
inline constexpr float kStateSeconds = 600.0f;
inline constexpr int kCoolness = 1000;  // a coolness lies in -kCoolness..kCoolness
inline constexpr float kLookSize = 20.0f;
// A kind's lane change: its step sideways, how far ahead of the door it starts, its seconds.
inline constexpr float kLaneStepMin = 0.2f;
inline constexpr float kLaneStepMax = 5.0f;
inline constexpr float kLaneAheadMin = 1.0f;
inline constexpr float kLaneAheadMax = 30.0f;
inline constexpr float kLaneSecondsMin = 0.05f;
inline constexpr float kLaneSecondsMax = 5.0f;

// levels/<name>.json.
inline constexpr float kMinTrackLength = 10.0f;
inline constexpr float kMaxTrackLength = 1000.0f;
inline constexpr std::size_t kLevelItems = 512;
inline constexpr float kTrackHalfWidth = 10.0f;  // |x| of an item
inline constexpr float kLowestItem = -1.0f;      // y of an item
inline constexpr float kHighestItem = 10.0f;
inline constexpr float kItemScale = 10.0f;  // every scale part in (0, kItemScale]
// A record's slide side to side: its amplitude each way, its period, and the fastest it may
// move, so that a door can always follow a gap that slides.
inline constexpr float kSlideAmplitude = 3.0f;  // in (0, kSlideAmplitude]
inline constexpr float kSlidePeriodMin = 0.5f;
inline constexpr float kSlidePeriodMax = 60.0f;
inline constexpr float kSlidePeakSpeed = 4.0f;  // 2 pi amplitude / period, units per second
inline constexpr std::size_t kTutorialStops = 16;
inline constexpr std::size_t kTutorialTextBytes = 200;

// levelset.json.
inline constexpr std::size_t kLevelSetLevels = 500;

// rooms/<name>.json, in the club's frame.
/// A room needs no more places than a level can bring items.
inline constexpr std::size_t kRoomPlaces = kLevelItems;
inline constexpr std::size_t kRoomWalls = 32;
inline constexpr float kRoomCoordinate = 100.0f;

}  // namespace content_limits
