#pragma once

namespace platform {

class World;

/// The frame's pointer input, fixed before the frame's updates run.
class Input {
public:
    /// Fixes the input of the frame that begins.
    void BeginFrame();
};

}  // namespace platform
