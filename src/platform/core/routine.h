#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>
#include "platform/core/coroutine.h"

#include "platform/core/object.h"

namespace platform {

class Component;
struct Time;

/// Awaitable: resume in the next frame's routine phase.
struct NextFrame {};
/// Awaitable: resume once this many seconds of game time (scaled; still at time scale 0) have
/// passed; never in the frame that started the wait.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Awaitable: resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
};

/// A frame routine: a C++20 coroutine that a component starts with StartRoutine. It may
/// `co_await` NextFrame{}, WaitSeconds{s} or WaitRealSeconds{s}.
class Routine {
public:
    enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;

        // Routine frames come from a pool of freed frames by size, so starting a routine in a
        // steady frame does not allocate once one of its size has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            promise_type& promise;
            WaitKind kind;
            float seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {
                promise.waitKind = kind;
                promise.waitSeconds = seconds;
            }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame) { return {*this, WaitKind::NextFrame, 0.0f}; }
        Awaiter await_transform(WaitSeconds wait) {
            return {*this, WaitKind::GameTime, wait.seconds};
        }
        Awaiter await_transform(WaitRealSeconds wait) {
            return {*this, WaitKind::RealTime, wait.seconds};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    bool IsEmpty() const { return !handle_; }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Names one started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsNone() const { return id == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Runs the frame routines of all components: the first step inside Start, later steps in the
/// frame's routine phase, in the order the routines were started. The world owns it.
class RoutineScheduler {
public:
    /// Has room for a level's routines running at once before the first starts, so that a
    /// routine started in play does not grow the list.
    explicit RoutineScheduler(const Time& time) : time_(&time) { entries_.reserve(kRoutines); }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static constexpr std::size_t kRoutines = 256;

    RoutineHandle Start(Component& owner, Routine routine);
    /// Ends the routine; safe for a routine that has ended or that is stopping itself.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over. Routines started during the phase wait for
    /// the next frame.
    void Resume();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        std::coroutine_handle<Routine::promise_type> handle;
        std::uint64_t suspendedFrame;
        double resumeAt;
        bool stopped;
    };

    /// Steps the routine once; returns false when it has finished.
    bool Step(Entry& entry);
    void Suspend(Entry& entry);
    bool Ready(const Entry& entry) const;
    void Compact();

    const Time* time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace platform
