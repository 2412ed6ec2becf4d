/*
 * Sets the scale outright, so pauses do not nest: one resume ends any number of them.
 */
#include "ui/pause_behaviour.h"

#include "platform/world.h"

void PauseBehaviour::SetPauseState(bool isPaused) {
    GetWorld().SetTimeScale(isPaused ? 0.0f : 1.0f);
}
