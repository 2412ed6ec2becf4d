/*
 * Appends states to a controller. The transition and parameter calls change nothing and return the
 * controller so that calls can be chained, and the lookups answer -1 for any argument.
 */
#include "platform/animator_controller.h"

namespace platform {

// The name is taken by value and moved into the new state, which starts with 1.0 and an empty last
// member. The reference returned is to the element just appended.
AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop) {
    states.push_back({std::move(stateName), length, loop, 1.0f, {}});
    return states.back();
}
AnimatorController& AnimatorController::AddTransition(std::string, std::string, std::string) {
    return *this;
}
AnimatorController& AnimatorController::AddAnyStateTransition(std::string, std::string) {
    return *this;
}
AnimatorController& AnimatorController::AddExitTransition(std::string, std::string, float) {
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string) {
    return *this;
}
AnimatorController& AnimatorController::AddInteger(std::string, int) {
    return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string, float) {
    return *this;
}
int AnimatorController::FindState(const std::string&) const {
    return -1;
}
int AnimatorController::EntryStateIndex() const {
    return -1;
}
int AnimatorController::FindParameter(const std::string&) const {
    return -1;
}

}  // namespace platform
