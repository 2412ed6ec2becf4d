// A room file from any bytes; a sound one is also built into a template.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_content/room_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RoomFileResult result = RoomLibrary::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "rooms/room.json");
    if (result.record.has_value() == !result.errors.empty()) __builtin_trap();
    if (result.record) (void)RoomLibrary::BuildTemplate(*result.record);
    for (const RoomFileError& error : result.errors) (void)error.Message();
    return 0;
}
