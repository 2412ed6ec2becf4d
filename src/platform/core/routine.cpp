#include "platform/core/routine.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace platform {

namespace {

// Freed routine frames by size class (multiples of 64 bytes up to 2 KiB; larger ones go to the
// heap). Engine objects live on one thread; each thread keeps its own lists all the same.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* free[kFrameClasses] = {};
    ~FramePool() {
        for (FreeFrame*& head : free)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};

FramePool& Frames() {
    thread_local FramePool pool;
    return pool;
}

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) return ::operator new(size);
    FreeFrame*& head = Frames().free[sizeClass];
    if (head) return std::exchange(head, head->next);
    return ::operator new(kFrameGrain * sizeClass);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Frames().free[sizeClass];
    head = new (frame) FreeFrame{head};
}
namespace {

// Game-time waits are summed from float frame steps; a hair of slack keeps 30 steps of 1/60 s
// equal to half a second.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    Entry entry{nextId_++, Ref<Component>(owner), handle, time_->frameCount, 0.0, false};
    if (!Step(entry)) {
        if (entry.handle) entry.handle.destroy();
        return {entry.id};
    }
    entries_.push_back(entry);
    return {entry.id};
}

bool RoutineScheduler::Step(Entry& entry) {
    const std::uint64_t outer = runningId_;
    runningId_ = entry.id;
    entry.handle.promise().waitKind = Routine::WaitKind::None;
    entry.handle.resume();
    runningId_ = outer;
    if (entry.stopped || entry.handle.done()) return false;
    Suspend(entry);
    return true;
}

void RoutineScheduler::Suspend(Entry& entry) {
    const auto& promise = entry.handle.promise();
    entry.suspendedFrame = time_->frameCount;
    switch (promise.waitKind) {
        case Routine::WaitKind::GameTime:
            entry.resumeAt = time_->time + promise.waitSeconds;
            break;
        case Routine::WaitKind::RealTime:
            entry.resumeAt = time_->unscaledTime + promise.waitSeconds;
            break;
        default:
            entry.resumeAt = 0.0;
            break;
    }
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    if (time_->frameCount <= entry.suspendedFrame) return false;
    switch (entry.handle.promise().waitKind) {
        case Routine::WaitKind::GameTime:
            return time_->time + kTimeSlack >= entry.resumeAt;
        case Routine::WaitKind::RealTime:
            return time_->unscaledTime + kTimeSlack >= entry.resumeAt;
        default:
            return true;
    }
}

void RoutineScheduler::Resume() {
    ++resumeDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        const Component* owner = entries_[i].owner.Get();
        // A routine ends with its owner, and when the owner's object is deactivated.
        if (!owner || !owner->GetObject().ActiveInHierarchy()) {
            entries_[i].stopped = true;
            continue;
        }
        if (!Ready(entries_[i])) continue;
        // Step through a copy: routines started inside may grow the vector.
        Entry entry = entries_[i];
        const bool alive = Step(entry);
        Entry& stored = entries_[i];
        stored.suspendedFrame = entry.suspendedFrame;
        stored.resumeAt = entry.resumeAt;
        if (!alive) stored.stopped = true;
    }
    --resumeDepth_;
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : entries_)
        if (entry.id == handle.id) entry.stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    const ObjectId id = owner.Id();
    for (Entry& entry : entries_)
        if (entry.owner.Id() == id || !entry.owner) entry.stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.id == handle.id && !entry.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.stopped; }));
}

void RoutineScheduler::Compact() {
    // A routine that stops itself (or its owner) is still on the stack: keep its frame until
    // the outermost resume has returned.
    if (resumeDepth_ > 0 || runningId_ != 0) return;
    std::erase_if(entries_, [](Entry& entry) {
        if (!entry.stopped) return false;
        entry.handle.destroy();
        return true;
    });
}

}  // namespace platform
