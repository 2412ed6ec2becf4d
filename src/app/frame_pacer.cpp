/*
 * Turns a refresh rate into a frame interval and returns what remains of it.
 */
#include "app/frame_pacer.h"

namespace app {

FramePacer::FramePacer(int refreshHz) : interval_(1.0 / (refreshHz > 0 ? refreshHz : 60)) {}

double FramePacer::SleepAfter(double elapsedSeconds) const {
    const double left = interval_ - elapsedSeconds;
    return left > 0.0 ? left : 0.0;
}

}  // namespace app
