#pragma once

#include "app/parts/camera_part.h"
#include "app/parts/crowd_part.h"
#include "app/parts/door_part.h"
#include "app/parts/feedback_part.h"
#include "app/parts/game_manager_part.h"
#include "app/parts/hud_part.h"
#include "app/parts/input_part.h"
#include "app/parts/level_controller_part.h"
#include "app/parts/level_system_part.h"
#include "app/parts/menus_part.h"
#include "app/parts/room_rig_part.h"
#include "app/parts/services_part.h"
#include "app/parts/track_part.h"
#include "app/parts/tutorial_part.h"

class ConstBool;
class ConstFloat;
class SharedBool;
class SharedFloat;
class Signal;

namespace app {

/// The persistent scene, part by part, in the order the composition builds it (which is also
/// the order their components are created and updated in).
struct GameParts {
    LevelSystemHandles levelSystem;
    GameManagerHandles manager;
    InputHandles input;
    TrackHandles track;
    DoorHandles door;
    RoomRigHandles roomRig;
    CameraHandles cameras;
    HudHandles hud;
    CrowdHandles crowd;
    LevelControllerHandles level;
    FeedbackHandles feedback;
    MenusHandles menus;
    LevelLabelHandles levelLabel;
    ChapterBannerHandles chapterBanner;
    TutorialHandles tutorial;
    ServicesHandles services;
};

/// The assets the parts are built from beyond the level road's (GameAssets): tuned values
/// and the interface's own switches and signals. They live in the asset registry.
struct PartAssets {
    // Tuned values.
    ConstFloat* joySens = nullptr;
    ConstFloat* sidesLimit = nullptr;
    ConstFloat* trackLimits = nullptr;
    ConstFloat* delayToShowEndPanel = nullptr;
    ConstFloat* fadeDuration = nullptr;
    ConstFloat* winFilterPercentage = nullptr;
    SharedFloat* shakeStrength = nullptr;
    SharedFloat* strongerShakeStrength = nullptr;
    SharedFloat* tutorialStopTime = nullptr;
    // The menus: switches persisted by the pause menu and read by haptics and sound.
    SharedBool* audioSwitch = nullptr;
    /// The pause menu's reduced-motion switch: no screen shake while on.
    SharedBool* reducedMotion = nullptr;
    SharedBool* vibrationSwitch = nullptr;
    SharedBool* menuOpen = nullptr;
    Signal* onOpenPanel = nullptr;
    Signal* onClosePanel = nullptr;
    ConstBool* hidePauseOnEndScreen = nullptr;
    ConstBool* hideLabelAtLevelEnd = nullptr;
    // The tutorial overlay.
    Signal* showTutorialEvent = nullptr;
    Signal* hideTutorialEvent = nullptr;
    /// Raised by a tutorial stop as it halts the door.
    Signal* tutorialStopBegan = nullptr;
    Varnock::VUI::Shared::TutorialType* swipeTutorial = nullptr;
    SharedFloat* tutorialSpeed = nullptr;
    SharedBool* showTutorialText = nullptr;
    // Feedback.
    GameSoundSets sounds;
};

}  // namespace app
