#include "utility/state_machine_randomize_state_bhv.h"

#include "platform/animation/animator.h"
#include "platform/world.h"

void StateMachineRandomizeStateBhv::RandomizeAnimation(platform::Animator& animator) const {
    platform::Random& random = animator.GetWorld().GetRandom();
    if (useBlendTree) {
        const int r = random.Range(0, Max + 1);
        const float span = static_cast<float>(Max - Min);
        // An empty range has one variant only; dividing by it would give no number at all.
        animator.SetFloat(parameterName,
                          span != 0.0f ? static_cast<float>(r) * (1.0f / span) : 0.0f);
    } else {
        animator.SetInteger(parameterName, random.Range(Min, Max + 1));
    }
}
