#pragma once

#include <string>

#include "platform/preferences.h"

namespace platform::web {

/// Preferences kept in the browser's localStorage under one key, as the same JSON object of
/// integers that the desktop keeps in its file. The page writes the whole object at once, so a
/// closed tab never leaves half of it.
class WebStoragePreferences final : public Preferences {
public:
    /// `storageKey` is the localStorage key that holds the object.
    explicit WebStoragePreferences(std::string storageKey = "clubdoor.preferences");

protected:
    void Write() override;

private:
    std::string storageKey_;
};

}  // namespace platform::web
