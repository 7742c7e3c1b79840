// Generational slot table behind Ref<T>.
#include "platform/objects/object.hpp"

namespace driftwood::platform {

// An Object takes a slot when constructed and gives it back when destroyed; index and generation
// together form its id. Freed indices are reused, latest first, before the table grows.
std::vector<ObjectRegistry::Slot> ObjectRegistry::_slots;
std::size_t ObjectRegistry::_live = 0;

Object::Object() : _id(ObjectRegistry::Register(this)) {}
Object::~Object() {
    ObjectRegistry::Unregister(_id);
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = _slots;
    // The first object therefore gets index 1.
    if (slots.empty()) slots.emplace_back();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++_live;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = _slots;
    // A stale id stops here, so no index enters the free list twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // An id {5, 1} stops matching once slot 5 moves to generation 2.
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
    --_live;
}

}  // namespace driftwood::platform
