#pragma once

namespace platform {

class World;

/// User-interface model: canvases, images, labels, buttons and pointer hit testing.
class UiSystem {
public:
    /// Sends the frame's pointer input to the buttons under it.
    void DispatchPointer(World& world);
};

}  // namespace platform
