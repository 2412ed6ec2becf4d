#pragma once

namespace platform::gl {

/// What the passes of the OpenGL back end drew in one frame.
struct DrawStats {
    /// glDraw* calls: an instanced draw of many meshes counts once.
    int drawCalls = 0;
    /// Mesh renderers drawn.
    int meshesDrawn = 0;
    /// Mesh renderers left out: outside the view, or so far that the fog hides them.
    int meshesCulled = 0;
};

}  // namespace platform::gl
