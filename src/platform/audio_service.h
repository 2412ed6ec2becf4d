#pragma once

namespace platform {

class World;

/// Plays audio clips; the headless back end records the plays.
class AudioService {};

}  // namespace platform
