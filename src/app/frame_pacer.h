#pragma once

namespace app {

/// Keeps a window loop from running faster than the display refreshes when the swap does not
/// wait for the vertical blank (vsync refused, or a virtual display): after each frame it says
/// how long to sleep so that frames start at least one refresh interval apart. A frame that was
/// already long enough sleeps not at all, so a loop that vsync holds back is never slowed.
class FramePacer {
public:
    /// `refreshHz` of 0 or less (unknown) counts as 60.
    explicit FramePacer(int refreshHz);

    double IntervalSeconds() const { return interval_; }
    /// Seconds to sleep after a frame whose work took `elapsedSeconds` since it started.
    double SleepAfter(double elapsedSeconds) const;

private:
    double interval_;
};

}  // namespace app
