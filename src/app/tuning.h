#pragma once

// The tuning values are content (tuning.json) and live with the content loaders; the app
// keeps its name for them.
#include "level_content/tuning.h"

namespace app {
using ::ParseTuning;
using ::ReadTuning;
using ::Tuning;
}  // namespace app
