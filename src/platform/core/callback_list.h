#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

/// Names a listener so that it can take itself off a list again: usually the listening object
/// and a tag for which of its handlers it is.
struct ListenerKey {
    const void* owner = nullptr;
    std::uintptr_t tag = 0;
    bool operator==(const ListenerKey&) const = default;
};

/// Identifies one registration.
struct ListenerId {
    std::uint64_t value = 0;
    bool operator==(const ListenerId&) const = default;
};

/// An ordered list of callbacks, called synchronously in registration order.
///
/// Changes while the list is being invoked follow one rule: an invocation calls the listeners
/// that were registered when it began and are still registered when their turn comes. A
/// listener added during an invocation is first called by the next one; a listener removed
/// during an invocation is not called after its removal. Nested invocations are allowed.
///
/// Every listener gets the arguments as they were passed: an argument held by reference is the
/// caller's, so a caller whose listeners may change what it refers to passes a copy (a shared
/// variable notifies with a copy of the value it was set to).
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId Add(Callback callback, ListenerKey key = {}) {
        const ListenerId id{nextId_++};
        entries_.push_back({id, key, std::move(callback), false});
        return id;
    }

    /// Removes that one registration; false when it was not registered.
    bool Remove(ListenerId id) {
        for (auto& entry : entries_)
            if (entry.id == id && !entry.removed) return MarkRemoved(entry);
        return false;
    }

    /// Removes every registration made with `key` (an owner that added two handlers under one
    /// key and removed only one would leave the other calling into it once it is gone); false
    /// when none was registered.
    bool Remove(ListenerKey key) {
        bool removed = false;
        for (auto& entry : entries_)
            if (entry.key == key && !entry.removed) removed = entry.removed = true;
        Compact();
        return removed;
    }

    /// Removes only the most recent registration made with `key`, as a `-=` of an event takes
    /// one `+=` back: a listener that registered twice stays on once. For owners that stack
    /// registrations on purpose; one that goes away removes all of them (`Remove`).
    bool RemoveLatest(ListenerKey key) {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
            if (entry->key == key && !entry->removed) return MarkRemoved(*entry);
        return false;
    }

    /// Removes every registration made by `owner`.
    void RemoveAll(const void* owner) {
        // Marked first and compacted once: compacting inside the loop would pull the entries
        // out from under it.
        for (auto& entry : entries_)
            if (entry.key.owner == owner) entry.removed = true;
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) entry.removed = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++invoking_;
        // A deque keeps each callback in place while listeners add more during the call.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!entry.removed) entry.callback(args...);
        }
        --invoking_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : entries_) count += entry.removed ? 0 : 1;
        return count;
    }
    bool Contains(ListenerKey key) const {
        for (const auto& entry : entries_)
            if (entry.key == key && !entry.removed) return true;
        return false;
    }

private:
    struct Entry {
        ListenerId id;
        ListenerKey key;
        Callback callback;
        bool removed;
    };

    bool MarkRemoved(Entry& entry) {
        entry.removed = true;
        Compact();
        return true;
    }
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    }

    std::deque<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int invoking_ = 0;
};
