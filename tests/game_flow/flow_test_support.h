#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "shared/asset_list.h"
#include "shared/signal.h"
#include "support/signal_log.h"
#include "support/temp_dir.h"

namespace flow_test {

/// Runs queued actions inside the next frame's update phase, where the game's own handlers run
/// (so deferred destruction lands at the end of that same frame).
class FrameActions : public platform::Component {
public:
    void Queue(std::function<void()> action) { pending_.push_back(std::move(action)); }
    void OnUpdate() override {
        auto actions = std::move(pending_);
        pending_.clear();
        for (auto& action : actions) action();
    }

private:
    std::vector<std::function<void()>> pending_;
};

using testing_support::SignalLog;

/// Level templates named "level_<i>" with nothing inside.
inline void FillLevelSet(ObjectList& levelSet, int count) {
    for (int i = 0; i < count; ++i)
        levelSet.Add(platform::MakeTemplate("level_" + std::to_string(i), nullptr));
}

/// A fresh temporary file path (not made yet), in a folder of its own that goes with its side
/// files when the guard goes.
class TempFile {
public:
    explicit TempFile(const std::string& stem) : path_(dir_.Path() / (stem + ".json")) {}
    const std::filesystem::path& Path() const { return path_; }

private:
    testing_support::TempDir dir_;
    std::filesystem::path path_;
};

}  // namespace flow_test
