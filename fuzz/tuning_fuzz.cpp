// tuning.json from any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_content/tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentReport report;
    const auto tuning = ParseTuning(std::string_view(reinterpret_cast<const char*>(data), size),
                                    "tuning.json", report);
    if (tuning.has_value() == !report.Ok()) __builtin_trap();
    // Written as a negated comparison so that NaN traps too: NaN > 0 is false, whereas a test for
    // doorSpeed <= 0 would let it through.
    if (tuning && !(tuning->doorSpeed > 0.0f)) __builtin_trap();
    (void)report.Text();
    return 0;
}
