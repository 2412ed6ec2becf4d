#include "platform/input.h"

namespace platform {

void Input::BeginFrame() {}

}  // namespace platform
