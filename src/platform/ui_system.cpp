/*
 * Defines pointer dispatch as a call that does nothing.
 */
#include "platform/ui_system.h"

namespace platform {

void UiSystem::DispatchPointer(World&) {}

}  // namespace platform
