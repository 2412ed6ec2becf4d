#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "shared/signal.h"

/// Waits `duration` seconds, in game or real time, then invokes `callback`. StartTimer and
/// CancelTimer are meant to be bound to other callback lists of the scene.
class TimerHelper : public platform::Component {
public:
    /// Seconds to wait.
    float duration = 0.0f;
    /// True: real time, unaffected by the time scale; false: game time (stands still in pause).
    bool isRealtime = false;
    /// Invoked once when a wait is over.
    BoundEvent callback;

    /// Starts a wait. Starting again before it is over starts a second wait beside it.
    void StartTimer();
    /// Stops the most recently started wait, if any.
    void CancelTimer();

    void OnDestroy() override;

private:
    platform::Routine TimerCoroutine();
    platform::Routine GameTimeWait();
    platform::Routine RealTimeWait();
    void StopTimerCoroutine();

    platform::RoutineHandle timerCoroutine;
};
