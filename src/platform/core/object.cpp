#include "platform/core/object.h"

#include <vector>

namespace platform {
namespace {

constexpr std::size_t kFirstSlots = 1024;

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Engine objects live on the main thread only, so one table serves the whole process.
// The free slots are a stack of indices of their own, not a list threaded through the slots:
// taking one reads the stack's top (the next ones are in the same cache line) instead of
// waiting for a miss on a freed slot to learn where the next free slot is.
struct ObjectTable {
    std::vector<Slot> slots;  // slot 0 is "none", made by the first Add
    // Never shorter in capacity than the slots, so that a destruction never allocates.
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;

    ObjectId Add(Object* object) {
        std::uint32_t index = 0;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if (slots.empty()) Reserve(kFirstSlots);
            if (slots.empty()) slots.emplace_back();
            if (slots.size() == slots.capacity()) Reserve(2 * slots.size());
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.object = object;
        ++live;
        return {index, slot.generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        freeSlots.push_back(id.index);
        --live;
    }

    void Reserve(std::size_t count) {
        slots.reserve(count);
        freeSlots.reserve(slots.capacity());
    }
};

#if defined(__cpp_lib_constexpr_vector)
// Constant-initialised (no guard to test on every object made); the first Add allocates.
constinit ObjectTable theTable;

ObjectTable& Table() {
    return theTable;
}
#else
// A standard library whose lists cannot be made at compile time (the browser build's).
ObjectTable& Table() {
    static ObjectTable theTable;
    return theTable;
}
#endif

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    if (id_.IsNone()) return;
    Table().Remove(id_);
    id_ = {};
}

Object* Object::Find(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

void Object::ReserveFor(std::size_t more) {
    ObjectTable& table = Table();
    const std::size_t free = table.freeSlots.size();
    if (more > free) table.Reserve(table.slots.size() + (more - free));
}

std::size_t Object::SlotCount() {
    return Table().slots.size();
}

}  // namespace platform
