#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/star_shares.h"

namespace platform {
class Transform;
class VirtualCamera;
}  // namespace platform

class DoorDetection;
class SharedFloat;
class SharedInt;
class SharedObject;
class Signal;
class TrackPlacer;

/// Sets a freshly loaded level up for play, and wraps leaving a level (going on or trying
/// again) in a screen transition: cover the screen in 0.5 s, wait 0.1 s of real time, raise the
/// signal that asks for the level. The screen stays covered until the next StartLevel reveals it.
///
/// One transition at a time: a CallReload or CallNextLevel while a transition is under way is
/// ignored, so a second tap or a late request can neither skip a level nor load twice.
class LevelController : public platform::Component {
public:
    /// Places the track record. Required.
    platform::Ref<TrackPlacer> trackPlacer;
    /// The room parent that keeps the club room behind the door. Required.
    platform::Ref<platform::Transform> roomParent;
    /// The current level instance (the loader's current-level object). Required.
    SharedObject* instantiatedObject = nullptr;
    /// The door, handed to the room. Required.
    platform::Ref<DoorDetection> door;
    /// The camera that shows the club room. Required.
    platform::Ref<platform::VirtualCamera> followCamera;
    /// The level's total coolness, published by StartLevel. Required.
    SharedInt* totalCoolness = nullptr;
    /// The shares of two and three stars on the level, published by StartLevel: the level's
    /// own, else `defaultStars`. Optional.
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    StarShares defaultStars;
    Signal* showTutorial = nullptr;
    /// Raised at the end of the reload transition.
    Signal* reloadLevel = nullptr;
    /// Raised at the end of the next-level transition.
    Signal* nextLevel = nullptr;
    platform::RequiredReferences Required() const override;

    /// Reveals the screen over 2 s, places the track, brings in the level's club room at the
    /// world origin under the room parent, aims the follow camera at it and publishes the total and
    /// the star shares.
    void StartLevel();
    void ShowTutorial();
    void CallReload();
    void CallNextLevel();

    /// True from a CallReload or CallNextLevel until its signal is raised.
    bool IsInTransition() const { return _inTransition; }

private:
    void Transition(Signal* signal);
    void RaiseAfterDelay(Signal* signal);

    bool _inTransition = false;
};
