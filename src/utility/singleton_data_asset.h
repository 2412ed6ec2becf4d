#pragma once

#include <algorithm>
#include <vector>

#include "shared/asset.h"

/// Base of a data asset class T that has one globally reachable instance:
/// `class Tuning : public SingletonDataAsset<Tuning> { ... };`.
///
/// Every T registers itself while it exists; Instance returns the cached one, filling the cache
/// with the first T still alive when it is empty. It never creates one.
template <class T>
class SingletonDataAsset : public Asset {
public:
    /// The cached T, or the first live one; nullptr when none exists (tried again next time).
    static T* Instance() {
        if (!_instance && !Loaded().empty()) _instance = Loaded().front();
        return static_cast<T*>(_instance);
    }

protected:
    // Kept as base pointers: during construction and destruction the object is not yet (or no
    // longer) a T, so the cast to T waits until Instance is read.
    SingletonDataAsset() { Loaded().push_back(this); }
    ~SingletonDataAsset() override {
        std::erase(Loaded(), this);
        if (_instance == this) _instance = nullptr;
    }
    SingletonDataAsset(const SingletonDataAsset&) = delete;
    SingletonDataAsset& operator=(const SingletonDataAsset&) = delete;

private:
    /// Every live T, in creation order.
    static std::vector<SingletonDataAsset*>& Loaded() {
        static std::vector<SingletonDataAsset*> loaded;
        return loaded;
    }
    static inline SingletonDataAsset* _instance = nullptr;
};
