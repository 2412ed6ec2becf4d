/*
 * Compares the state's normalized time with 1, one full play, before firing the trigger; leaving
 * the state zeroes the count.
 */
#include "utility/state_machine_loop_change_bhv.h"

#include "platform/animation/animator.h"

namespace Varnock {

void StateMachineLoopChangeBhv::OnStateUpdate(platform::Animator& animator) {
    if (animator.NormalizedTime() <= 1.0f) return;
    animator.SetTrigger(stateAfterLoop);
    ++currentLoopIndex;
}

void StateMachineLoopChangeBhv::OnStateExit(platform::Animator&) {
    currentLoopIndex = 0;
}

}  // namespace Varnock
