#pragma once

namespace platform {

class World;

/// Runs every tween; the world owns it and advances it once per frame.
class TweenService {
public:
    /// Advances game-time tweens by `gameDelta` and real-time ones by `realDelta`.
    void Advance(float gameDelta, float realDelta);
};

}  // namespace platform
