/*
 * Loads preferences from one localStorage key at construction and writes them back as a whole when
 * they change. Two version numbers steer the writes: the last one stored and the last one
 * attempted. Regular saves skip a version already attempted, while a flush tries any version not
 * yet stored.
 */
#include "platform/backends/web/web_storage_preferences.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/storage/preferences_file.h"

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

// setItem throws when the quota is full or storage is blocked; the catch turns that into 0 for the
// caller.
EM_JS(int, ClubDoorStorageWrite, (const char* key, const char* text), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; }
    catch (e) { return 0; }
});
// clang-format on

}  // namespace

namespace platform::web {

WebStoragePreferences::WebStoragePreferences(std::string storageKey)
    : storageKey_(std::move(storageKey)) {
    // The text was allocated with _malloc on the JavaScript side, so it must be released with free
    // rather than delete.
    std::unique_ptr<char, decltype(&std::free)> text(ClubDoorStorageRead(storageKey_.c_str()),
                                                     &std::free);
    // Null means the key is absent or storage could not be read, so the values stay as they were
    // constructed and no warning is logged.
    if (!text) return;
    const std::string_view bytes(text.get());
    std::optional<PreferenceValues> values;
    // Oversized text is never parsed and takes the same path as text that fails to parse.
    if (bytes.size() <= PreferencesFile::kMaxBytes) values = ParsePreferences(bytes);
    if (!values) {
        // Kept under a second key, as the desktop keeps a damaged file beside the new one.
        const std::string aside = storageKey_ + ".corrupt";
        // Copied now because the next successful Store overwrites the main key. The copy can be
        // refused as well, and the warning then leaves that part out.
        const bool kept = ClubDoorStorageWrite(aside.c_str(), text.get()) != 0;
        log::Warning(
            "stored preferences \"" + storageKey_ + "\" are not a JSON object of integers; " +
            (kept ? "kept them under \"" + aside + "\" and " : "") + "starting from defaults");
        return;
    }
    values_ = std::move(*values);
}

void WebStoragePreferences::SaveIfChanged() {
    // A refused write is not tried every frame: the next change or the quit tries again.
    if (Version() == saved_ || Version() == tried_) return;
    Store();
}

// Ignores tried_, unlike SaveIfChanged. If version 5 was refused, SaveIfChanged waits for version
// 6, but this tries 5 again and returns false if it is still not stored.
bool WebStoragePreferences::Flush() {
    if (Version() != saved_) Store();
    return Version() == saved_;
}

void WebStoragePreferences::Store() {
    // Recorded before the write, so a refused attempt counts as tried too.
    tried_ = Version();
    if (ClubDoorStorageWrite(storageKey_.c_str(), FormatPreferences(values_).c_str()))
        saved_ = Version();
    else
        log::Warning("could not store the preferences in the browser's storage; trying again");
}

}  // namespace platform::web
