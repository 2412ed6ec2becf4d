#pragma once

namespace app {

struct GameAssets;
struct GameParts;
struct PartAssets;

/// Wires every binding of the level road (signal -> handler), in the order the road runs.
/// Listeners of one signal are called in the order they are listed.
void WireLevelRoad(const GameAssets& road, const PartAssets& assets, const GameParts& parts);

}  // namespace app
