#include "platform/backends/sdl/process_clock.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>
#endif

namespace platform::sdl {

double MillisecondsSinceProcessStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The 22nd field of /proc/self/stat is the start in clock ticks since boot. The second
    // field, the program's name in parentheses, may itself hold spaces and parentheses: the
    // fields are counted from the last ')'.
    std::ifstream file("/proc/self/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int index = 3; index < 22; ++index)
        if (!(fields >> field)) return -1.0;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
#else
    return -1.0;
#endif
}

}  // namespace platform::sdl
