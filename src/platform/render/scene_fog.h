#pragma once

namespace platform {

/// The scene's distance fog, in world units from the camera: it begins at kFogStart and hides
/// everything from kFogEnd on. The renderer draws it; whatever only changes the look of things
/// (posing a body) may skip what lies beyond kFogEnd.
inline constexpr float kFogStart = 30.0f;
inline constexpr float kFogEnd = 110.0f;

}  // namespace platform
