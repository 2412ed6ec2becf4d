// The command line from any bytes: the arguments are the NUL-separated pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    const app::ParseResult parsed = app::ParseOptions(arguments);
    (void)parsed.ok();
    return 0;
}
