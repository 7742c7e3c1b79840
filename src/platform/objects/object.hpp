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
    // Inline: every Ref read goes through here.
    static Object* Get(ObjectId id) {
        const auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

  private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 stays empty: the null handle
        return slots;
    }
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t _live;
};

}  // namespace driftwood::platform
