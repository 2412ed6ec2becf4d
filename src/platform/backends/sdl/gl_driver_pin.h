#pragma once

namespace platform::sdl {

/// In a build with the address sanitizer: keeps the OpenGL driver (the "*_dri.so" the context
/// loaded) mapped until the process exits. The driver keeps a few blocks (240 bytes with
/// Mesa's llvmpipe) in its own globals and is unloaded when the context goes; the leak checker
/// then finds them held by nothing, from a library it can no longer name, so no suppression
/// can match them. Kept mapped, they stay reachable from the driver and nothing is reported,
/// while every leak of the program's own is still found: leak checks can gate window and
/// screenshot runs and the render tests. Does nothing in other builds. SdlWindow calls it once
/// its GL context exists.
void KeepGlDriverForLeakCheck();

}  // namespace platform::sdl
