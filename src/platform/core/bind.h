#pragma once

#include <functional>

#include "platform/core/object.h"

/// A listener that calls `method` on the component behind `target` while it exists, and does
/// nothing once it has been destroyed: the form every scene binding takes.
template <class T, class... Args>
std::function<void(Args...)> Bind(platform::Ref<T> target, void (T::*method)(Args...)) {
    return [target, method](Args... args) {
        if (T* object = target.Get()) (object->*method)(args...);
    };
}

/// The same for a handler that ignores the payload of the event it is bound to.
template <class... Payload, class T>
std::function<void(Payload...)> BindIgnoringPayload(platform::Ref<T> target, void (T::*method)()) {
    return [target, method](Payload...) {
        if (T* object = target.Get()) (object->*method)();
    };
}
