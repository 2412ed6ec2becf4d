/*
 * Runs a delayed or repeating sequence as a routine on an owning component. Start numbers a run
 * and hands CoroutineExecution to the owner, which resumes it frame by frame. The run reports
 * progress through the callbacks and checks Halted after the start and progress callbacks, because
 * a callback may call Stop. Stop records the run number and also cancels the stored routine
 * handle.
 */
#include "utility/better_coroutine.h"

#include <cassert>

#include "platform/world.h"

namespace Varnock::Utility {

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(platform::Component& behaviour,
                                                                  float delay, float step,
                                                                  Callback startCallback,
                                                                  ActionCallback actionCallback,
                                                                  Callback endCallback) {
    auto coroutine =
        std::make_shared<BetterCoroutine>(behaviour, delay, step, std::move(startCallback),
                                          std::move(actionCallback), std::move(endCallback));
    coroutine->Start();
    return coroutine;
}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(platform::Component& behaviour,
                                                                  float delay, Callback callback) {
    // With no start or progress callback and a step of 0, the run just counts frames until the
    // delay has passed.
    return CreateCoroutine(behaviour, delay, 0.0f, nullptr, nullptr, std::move(callback));
}

BetterCoroutine::BetterCoroutine(platform::Component& behaviour, float delay, float step,
                                 Callback startCallback, ActionCallback actionCallback,
                                 Callback endCallback)
    : _behaviour(behaviour),
      _delay(delay),
      _step(step),
      _startCallback(std::move(startCallback)),
      _actionCallback(std::move(actionCallback)),
      _endCallback(std::move(endCallback)) {}

void BetterCoroutine::Start() {
    platform::Component* owner = _behaviour.Get();
    assert(owner && "a timed sequence needs a live owner to start on");
    if (!owner) return;
    auto self = weak_from_this().lock();
    assert(self && "create timed sequences with CreateCoroutine or std::make_shared");
    if (!self) return;
    // The first run gets number 1, so the initial 0 in _stoppedRun, or a Stop before the first
    // Start, does not halt it.
    const std::uint64_t run = ++_lastRun;
    // Stop from inside the first step must reach this run, not the previous one.
    _routine = {};
    const platform::RoutineHandle handle = owner->StartRoutine(CoroutineExecution(self, run));
    // A callback of the first step may have started a newer run, which keeps its own handle.
    if (_lastRun == run) _routine = handle;
}

void BetterCoroutine::Stop() {
    _stoppedRun = _lastRun;
    if (platform::Component* owner = _behaviour.Get()) owner->StopRoutine(_routine);
}

void BetterCoroutine::UpdateTiming(float delay, float step) {
    _delay = delay;
    _step = step;
}

bool BetterCoroutine::Halted(std::uint64_t run) const {
    return _stoppedRun == run || !_behaviour.IsValid();
}

platform::Routine BetterCoroutine::CoroutineExecution(std::shared_ptr<BetterCoroutine> self,
                                                      std::uint64_t run) {
    self->_running = true;
    self->_time = 0.0f;
    if (self->_startCallback) self->_startCallback();
    if (self->Halted(run)) co_return;

    const bool stepped = self->_step > 0.0f;
    float stepCounter = 0.0f;
    // With a delay of 0 the run still waits for a frame, since 0 is not greater than 0; a negative
    // delay skips the loop.
    while (!(self->_time > self->_delay)) {
        co_await platform::NextFrame{};
        const float delta = self->_behaviour->GetWorld().GetTime().deltaTime;
        self->_time += delta;
        if (stepped) {
            stepCounter += delta;
            // With a step of 0.5 and frames of 0.2 seconds, progress comes at 0.6, then at 1.2.
            if (stepCounter < self->_step) continue;
            // The surplus is dropped, not carried into the next interval.
            stepCounter = 0.0f;
        }
        if (self->_actionCallback) self->_actionCallback(self->_time);
        if (self->Halted(run)) co_return;
    }

    // The loop can report a time past the end: a delay of 1 with frames of 0.4 gives 0.4, 0.8 and
    // 1.2, then 1 here.
    if (self->_actionCallback) self->_actionCallback(self->_delay);
    if (self->Halted(run)) co_return;
    if (self->_endCallback) self->_endCallback();
    // An end callback that started a fresh run leaves that run marked as running.
    if (self->_lastRun == run) self->_running = false;
}

}  // namespace Varnock::Utility
