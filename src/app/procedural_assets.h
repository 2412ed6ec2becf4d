#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class AnimatorController;
struct Sprite;
}  // namespace platform

namespace app {

// Every picture here is made once for the program, on the first call, and then shared: the
// same sprites for every call and every world. Its pixels are painted when first read (the
// back end's upload, a test's look at them), so a run that draws nothing paints nothing.

/// The six faces of the coolness bar, from glum (an empty bar) to starry-eyed (a full bar),
/// drawn by code: one per fifth of the bar plus the full bar.
std::vector<std::shared_ptr<const platform::Sprite>> EmojiSprites();

/// The pictures of the interface, drawn by code.
enum class Icon {
    PauseUp,    // the pause button while the game runs
    PauseDown,  // the pause button while the menu is open
    SoundOn,
    SoundOff,
    VibrationOn,
    VibrationOff,
    TogglePressed,  // any switch while a finger holds it
    Button,         // a wide rounded button
    ButtonPressed,
    Panel,          // the backing of a panel
    Hand,           // the tutorial's pointing hand
    Star,           // a white five-pointed star (tinted: a result's star, the bar's goal)
    Backdrop,       // a white rounded rectangle (tinted: a backing behind text on the scene)
    MotionReduced,  // the reduced-motion switch on: calm straight lines
    MotionFull,     // the reduced-motion switch off: waves
};
inline constexpr std::size_t kIconCount = static_cast<std::size_t>(Icon::MotionFull) + 1;
std::shared_ptr<const platform::Sprite> IconSprite(Icon icon);

/// The frames of the tutorial overlay's flip-book: a finger sliding left and right.
std::vector<std::shared_ptr<const platform::Sprite>> SwipeTutorialFrames();

/// Paints every picture above now: a window paints them before its first frame, so a picture
/// first shown in play (the pause menu, the result card) costs no painting there.
void PaintPictures();

/// The crowd's animation states "idle", "cheer" and "sad", each reached from any state by the
/// trigger of the same name.
std::shared_ptr<const platform::AnimatorController> CrowdAnimatorController();

}  // namespace app
