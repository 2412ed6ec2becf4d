/*
 * StartTimer keeps the handle of the wait it launches, and both cancelling and destroying the
 * component stop the wait through that handle.
 */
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

platform::Routine TimerHelper::TimerCoroutine() {
    if (isRealtime)
        co_await platform::WaitRealSeconds{duration};
    else
        co_await platform::WaitSeconds{duration};
    callback.Invoke();
}
