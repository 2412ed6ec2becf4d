#include "platform/render_backend.h"

namespace platform {

void RenderBackend::RenderFrame(World&) {}

}  // namespace platform
