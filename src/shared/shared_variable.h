#pragma once

#include <functional>
#include <utility>

#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "shared/asset.h"

/// A shared variable: one value that components read and write, with change listeners.
/// Every write notifies the listeners with the new value, also when the value is unchanged; a
/// listener that writes again during the notification starts a nested one, and the listeners
/// after it are still told the value of the write that notified them.
template <class T>
class SharedValue : public Asset {
public:
    using ValueType = T;

    SharedValue() = default;
    explicit SharedValue(T initial) : value_(std::move(initial)) {}

    const T& Value() const { return value_; }
    void SetValue(T value) {
        value_ = value;
        // Each listener is told the value of this write, even when one before it writes again.
        listeners_.Invoke(value);
    }

    ListenerId AddChangeListener(std::function<void(const T&)> listener, ListenerKey key = {}) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveChangeListener(ListenerId id) { return listeners_.Remove(id); }
    bool RemoveChangeListener(ListenerKey key) { return listeners_.Remove(key); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    T value_{};
    CallbackList<const T&> listeners_;
};

class SharedInt : public SharedValue<int> {
public:
    using SharedValue::SharedValue;
};
class SharedFloat : public SharedValue<float> {
public:
    using SharedValue::SharedValue;
};
class SharedBool : public SharedValue<bool> {
public:
    using SharedValue::SharedValue;
};
/// Holds a scene object by handle: reads give nullptr once the object is destroyed.
class SharedObject : public SharedValue<platform::Ref<platform::SceneObject>> {
public:
    using SharedValue::SharedValue;
    platform::SceneObject* Get() const { return Value().Get(); }
};

/// A read-only value set by the designer.
template <class T>
class ConstValue : public Asset {
public:
    ConstValue() = default;
    explicit ConstValue(T value) : value_(std::move(value)) {}
    const T& Value() const { return value_; }

private:
    T value_{};
};

class ConstInt : public ConstValue<int> {
public:
    using ConstValue::ConstValue;
};
class ConstFloat : public ConstValue<float> {
public:
    using ConstValue::ConstValue;
};
class ConstBool : public ConstValue<bool> {
public:
    using ConstValue::ConstValue;
};
