/*
 * Fires a haptic pulse and a sound on each call, then the screen shake the cue selects, if it
 * selects one.
 */
#include "effects/feedback_cue.h"

#include "effects/audio_behaviour.h"
#include "effects/screen_control.h"
#include "effects/vibration_behaviour.h"

platform::RequiredReferences FeedbackCue::Required() const {
    using platform::Require;
    platform::RequiredReferences list{Require("haptics", haptics), Require("speaker", speaker),
                                      Require("sound", sound)};
    // The screen joins the list only for a shaking cue, because Play leaves it untouched
    // otherwise.
    if (shake != Shake::None) list.push_back(Require("screen", screen));
    return list;
}

void FeedbackCue::Play() {
    haptics->Custom(pulse);
    speaker->PlaySound(*sound);
    if (shake == Shake::Normal) screen->ScreenShake();
    if (shake == Shake::Stronger) screen->StrongerScreenShake();
}
