#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/preferences.h"

namespace platform::web {

/// Preferences kept in the browser's localStorage under one key, as the same JSON object of
/// integers that the desktop keeps in its file. The page writes the whole object at once, so a
/// closed tab never leaves half of it. A write the browser refuses stays pending and is tried
/// again at the next change and on quit, as on the desktop; localStorage is quick, so there is
/// no writer thread. A stored value that is not such an object is copied to
/// "<storageKey>.corrupt" before the game starts from defaults.
class WebStoragePreferences final : public Preferences {
public:
    /// `storageKey` is the localStorage key that holds the object.
    explicit WebStoragePreferences(std::string storageKey = "clubdoor.preferences");

    void SaveIfChanged() override;
    bool Flush() override;
    bool HasUnsavedChanges() const override { return saved_ != Version(); }
    bool LostChanges() const override { return HasUnsavedChanges(); }

private:
    void Store();

    std::string storageKey_;
    std::uint64_t saved_ = 0;
    std::uint64_t tried_ = 0;
};

}  // namespace platform::web
