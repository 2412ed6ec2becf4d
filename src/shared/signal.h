#pragma once

#include <functional>

#include "platform/core/callback_list.h"
#include "shared/asset.h"

/// An event without payload; raising it calls every listener in registration order.
class Signal : public Asset {
public:
    ListenerId AddListener(std::function<void()> listener, ListenerKey key = {}) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    bool RemoveListener(ListenerKey key) { return listeners_.Remove(key); }
    void Raise() { listeners_.Invoke(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    CallbackList<> listeners_;
};

/// An event with an integer payload.
class IntSignal : public Asset {
public:
    ListenerId AddListener(std::function<void(int)> listener, ListenerKey key = {}) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    bool RemoveListener(ListenerKey key) { return listeners_.Remove(key); }
    void Raise(int value) { listeners_.Invoke(value); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    CallbackList<int> listeners_;
};

/// A list of callbacks that designers bind on a component (a field, not an asset); invoking it
/// calls each in order.
class BoundEvent {
public:
    ListenerId AddListener(std::function<void()> listener, ListenerKey key = {}) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    bool RemoveListener(ListenerKey key) { return listeners_.Remove(key); }
    void RemoveAllListeners() { listeners_.Clear(); }
    void Invoke() { listeners_.Invoke(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    CallbackList<> listeners_;
};
