#include "utility/timer_helper.h"

void TimerHelper::StartTimer() {
    timerCoroutine = StartRoutine(TimerCoroutine());
}

void TimerHelper::CancelTimer() {
    StopTimerCoroutine();
}

void TimerHelper::OnDestroy() {
    StopTimerCoroutine();
}

void TimerHelper::StopTimerCoroutine() {
    if (!timerCoroutine.IsNone()) StopRoutine(timerCoroutine);
}

// One wait per coroutine: clang 14 fails splitting a coroutine whose if/else branches
// co_await two different awaitables, at -O2 and above.
platform::Routine TimerHelper::TimerCoroutine() {
    return isRealtime ? RealTimeWait() : GameTimeWait();
}

platform::Routine TimerHelper::GameTimeWait() {
    co_await platform::WaitSeconds{duration};
    callback.Invoke();
}

platform::Routine TimerHelper::RealTimeWait() {
    co_await platform::WaitRealSeconds{duration};
    callback.Invoke();
}
