#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace Varnock::Utility {

/// One timed sequence run as a frame routine on an owning component: a start callback at once,
/// a progress callback with the elapsed game time every frame (or every `step` seconds), and,
/// once the elapsed time is past the duration, a last progress call with exactly the duration
/// followed by the end callback.
///
/// Instances are shared: create them with CreateCoroutine or std::make_shared (Start needs the
/// shared owner, since the running routine keeps the instance alive). Stop halts the most
/// recently started run where it stands; so does the owner's destruction or deactivation.
class BetterCoroutine : public std::enable_shared_from_this<BetterCoroutine> {
public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    /// Creates an instance with these values and starts it.
    static std::shared_ptr<BetterCoroutine> CreateCoroutine(platform::Component& behaviour,
                                                            float delay, float step,
                                                            Callback startCallback,
                                                            ActionCallback actionCallback,
                                                            Callback endCallback);
    /// Calls `callback` once after `delay` seconds of game time.
    static std::shared_ptr<BetterCoroutine> CreateCoroutine(platform::Component& behaviour,
                                                            float delay, Callback callback);

    /// Stores the values; does not start. `step` of 0 or less: progress every frame.
    BetterCoroutine(platform::Component& behaviour, float delay, float step, Callback startCallback,
                    ActionCallback actionCallback, Callback endCallback);

    /// Begins a fresh run (its first step runs inside this call). An earlier run that is still
    /// going is not stopped; Stop then reaches only the newer one.
    void Start();
    /// Halts the most recent run: no further progress call, no end callback; IsRunning stays.
    void Stop();
    /// Takes effect from the next frame of a run; the run's mode (stepped or every frame) stays.
    void UpdateTiming(float delay, float step);
    void SetStartCallback(Callback callback) { _startCallback = std::move(callback); }
    void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
    void SetEndCallback(Callback callback) { _endCallback = std::move(callback); }

    /// Seconds a run lasts.
    float Duration() const { return _delay; }
    /// True from the first step of a run until that run finishes normally.
    bool IsRunning() const { return _running; }

private:
    static platform::Routine CoroutineExecution(std::shared_ptr<BetterCoroutine> self,
                                                std::uint64_t run);
    /// True when the run must end where it stands (stopped, or its owner is gone).
    bool Halted(std::uint64_t run) const;

    platform::RoutineHandle _routine;
    bool _running = false;
    platform::Ref<platform::Component> _behaviour;
    float _delay = 0.0f;
    float _time = 0.0f;
    float _step = 0.0f;
    Callback _startCallback;
    ActionCallback _actionCallback;
    Callback _endCallback;
    // Runs are numbered so that Stop reaches the most recent one even from inside its own
    // callbacks, where the scheduler would let it go on to its next suspension.
    std::uint64_t _lastRun = 0;
    std::uint64_t _stoppedRun = 0;
};

}  // namespace Varnock::Utility
