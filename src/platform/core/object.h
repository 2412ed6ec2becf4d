#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/core/block_pool.h"

namespace platform {

/// Identity of an engine object: a slot in the object table plus the generation that the slot
/// had when the object took it. Index 0 is never used, so a zero id is "none".
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

/// Base of everything a handle can point at: scene objects, transforms and components.
/// Registering in the table is what makes handles work; destroying the object bumps its slot's
/// generation, so every handle to it answers "missing" from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    /// True until the object is destroyed (handles to it then answer "missing").
    bool IsAlive() const { return !id_.IsNone(); }

    /// The live object with this id, or nullptr once it has been destroyed. O(1).
    static Object* Find(ObjectId id);

    // Scene objects and components come from the block pool: those a build makes one after
    // the other lie together, and making them again after a level's items were destroyed
    // takes blocks off a stack instead of searching the C library's bins.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { BlockPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
        ::operator delete(block, alignment);
    }
    /// Number of live engine objects (for tests and leak checks).
    static std::size_t LiveCount();
    /// Room for `more` objects beyond the live ones, so that making them does not grow the
    /// table (a level's layout reserves for its items before it builds them).
    static void ReserveFor(std::size_t more);
    /// Slots of the object table: every live object's id has an index below it (a table
    /// indexed by object ids sized to it fits every object made so far).
    static std::size_t SlotCount();

protected:
    /// Makes every handle to this object answer "missing" now, before its memory is released.
    /// The scene uses it for destruction at once, keeping the memory until a safe point.
    void Unregister();

private:
    ObjectId id_;
};

/// A handle to an engine object of type T that knows when its target has been destroyed.
/// Keep these across frames, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).Id()) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : id_(other.Id()) {}

    /// The target, or nullptr when it is missing (never set, or destroyed).
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }

    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing a missing object");
        return target;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return !IsValid(); }

private:
    ObjectId id_;
};

/// True when the reference is empty or its target has been destroyed.
template <class T>
bool IsMissing(const Ref<T>& ref) {
    return !ref.IsValid();
}

}  // namespace platform
