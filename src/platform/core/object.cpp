#include "platform/core/object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// Engine objects live on the main thread only, so one table serves the whole process.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::uint32_t freeHead = 0;
    std::size_t live = 0;

    ObjectId Add(Object* object) {
        std::uint32_t index = freeHead;
        if (index != 0) {
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        slot.nextFree = freeHead;
        freeHead = id.index;
        --live;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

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

std::size_t Object::SlotCount() {
    return Table().slots.size();
}

}  // namespace platform
