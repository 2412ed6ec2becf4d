/*
 * Loads integer preferences from one localStorage entry at construction and replaces that entry
 * whole on each Write. Two JavaScript functions do the storage access and catch its exceptions, so
 * a refusal by the browser arrives here as a null pointer or a 0.
 */
#include "platform/web/web_storage_preferences.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace {

// clang-format off
EM_JS(char*, ClubDoorStorageRead, (const char* key), {
    let text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { text = null; }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(int, ClubDoorStorageWrite, (const char* key, const char* text), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; }
    catch (e) { return 0; }
});
// clang-format on

}  // namespace

namespace platform::web {

WebStoragePreferences::WebStoragePreferences(std::string storageKey)
    : storageKey_(std::move(storageKey)) {
    // The text was allocated with _malloc on the JavaScript side, so it has to be released with
    // free.
    std::unique_ptr<char, decltype(&std::free)> text(ClubDoorStorageRead(storageKey_.c_str()),
                                                     &std::free);
    // Null means no entry or unreadable storage; both start empty without a warning.
    if (!text) return;
    // The false turns parse errors into a discarded value instead of an exception.
    const nlohmann::json document = nlohmann::json::parse(text.get(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log::Warning("stored preferences \"" + storageKey_ +
                     "\" are not a JSON object of integers; starting from defaults");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // As in the file: anything but an integer that fits counts as absent.
        if (!value.is_number_integer()) continue;
        // Read at 64 bits so the range is checked before narrowing: 3000000000 is skipped, not
        // wrapped.
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            continue;
        values_[key] = static_cast<int>(number);
    }
}

void WebStoragePreferences::Write() {
    // Starts as an object so that no values are stored as {} and not null. Entries skipped at
    // loading are gone after this write.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    if (!ClubDoorStorageWrite(storageKey_.c_str(), document.dump().c_str()))
        log::Warning("could not store the preferences in the browser's storage");
}

}  // namespace platform::web
