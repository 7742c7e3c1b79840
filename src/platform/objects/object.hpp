// Base of everything a handle can point at (game objects and components), and the
// process-wide table that turns a handle back into a live pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/objects/object_id.hpp"

namespace driftwood::platform {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

  private:
    ObjectId _id;
};

// Slots are reused with a bumped generation, so a stale handle never reaches a new object.
class ObjectRegistry {
  public:
    // Inline and guard-free (the table is a plain static, not made on first use): every Ref read
    // goes through here.
    static Object* Get(ObjectId id) {
        if (id.index == 0 || id.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

  private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // Slot 0 stays empty (the null handle); it is made on the first registration. No object is
    // made before main, so the table is ready by then (libstdc++ even constant-initialises it).
    static std::vector<Slot> _slots;
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t _live;
};

}  // namespace driftwood::platform
