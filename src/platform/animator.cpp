/*
 * Gives Animator a body for each method that keeps no state: the setters drop their arguments, the
 * queries answer false or zero, and Play returns false for any name.
 */
#include "platform/animator.h"

namespace platform {

namespace {
// Lives for the whole program because CurrentStateName hands out a reference to it.
const std::string kNoState;
}

void Animator::OnCreate() {}
void Animator::OnUpdate() {}
void Animator::SetTrigger(const std::string&) {}
void Animator::ResetTrigger(const std::string&) {}
bool Animator::GetTrigger(const std::string&) const {
    return false;
}
void Animator::SetInteger(const std::string&, int) {}
int Animator::GetInteger(const std::string&) const {
    return 0;
}
void Animator::SetFloat(const std::string&, float) {}
float Animator::GetFloat(const std::string&) const {
    return 0;
}
const std::string& Animator::CurrentStateName() const {
    return kNoState;
}
float Animator::StateTime() const {
    return 0;
}
void Animator::Rebind() {}
bool Animator::Play(const std::string&) {
    return false;
}
void Animator::Advance(float) {}

}  // namespace platform
