#pragma once

#include <memory>
#include <vector>

namespace platform {
class AnimatorController;
struct Sprite;
}  // namespace platform

namespace app {

/// The six faces of the coolness bar, from glum (an empty bar) to starry-eyed (a full bar),
/// drawn by code: one per fifth of the bar plus the full bar.
std::vector<std::shared_ptr<const platform::Sprite>> EmojiSprites();

/// The crowd's animation states "idle", "cheer" and "sad", each reached from any state by the
/// trigger of the same name.
std::shared_ptr<const platform::AnimatorController> CrowdAnimatorController();

}  // namespace app
