#pragma once

namespace platform::sdl {

/// Milliseconds since this process was started by the system (before the program's own code
/// ran: loading the executable and its libraries counts), to within the system's clock tick
/// (10 ms on most Linux systems). Negative where the system does not tell.
double MillisecondsSinceProcessStart();

}  // namespace platform::sdl
