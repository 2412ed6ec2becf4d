#pragma once

namespace platform {

class World;

/// Haptic pulses and buzzes; the headless back end records them.
class HapticsService {};

}  // namespace platform
