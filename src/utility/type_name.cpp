/*
 * Turns a compiler's type name into readable form through the C++ ABI, or else returns it
 * unchanged.
 */
#include "utility/type_name.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace utility_detail {

std::string Demangle(const char* mangled) {
#if defined(__GNUG__)
    int status = 0;
    // The ABI call allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) return demangled.get();
#endif
    return mangled;
}

}  // namespace utility_detail
