/*
 * Walks the loaded libraries and pins those whose name contains "_dri.so", so the context must
 * have loaded its driver first.
 */
#include "platform/backends/sdl/gl_driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#define CLUBDOOR_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The __has_feature test is nested because a preprocessor without it could not parse the call in
// one condition.
#define CLUBDOOR_LEAK_CHECK 1
#endif
#endif

#if CLUBDOOR_LEAK_CHECK && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace platform::sdl {

void KeepGlDriverForLeakCheck() {
#if CLUBDOOR_LEAK_CHECK && defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                // Already loaded: this only marks it never to be unloaded.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero carries the walk on to the next library.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace platform::sdl
