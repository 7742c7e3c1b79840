// TriggerPairs: the trigger overlaps that hold after each physics step, and the enter and
// exit calls owed for the changes, delivered to both sides' components after the step.
// Internal to the physics world.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/objects/ref.hpp"

namespace driftwood::platform {

class Collider;
class GameObject;

class TriggerPairs {
  public:
    // One overlap; `a` is the collider created first. Carriers are the objects of the
    // Rigidbodies that carry each collider (empty for static colliders).
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Ref<GameObject> carrierA;
        Ref<GameObject> carrierB;
        std::uint64_t Lo() const;
        std::uint64_t Hi() const;
    };

    // Replaces the overlaps with `now` (any order) and queues exits, then enters, each in
    // creation order of the pair. `now` is handed back holding the old overlaps, so the
    // caller's buffer is reused step after step.
    void Update(std::vector<Pair>& now);
    // Drops every overlap of a collider that leaves the world; no exit is sent for them.
    void Forget(const Collider& collider);
    // Sends the queued calls. Hooks may destroy, deactivate or create objects meanwhile:
    // a call whose collider left the world since the step is skipped.
    void Dispatch();

    std::size_t Count() const { return _current.size(); }
    std::size_t Pending() const { return _pending.size(); }

  private:
    struct Event {
        bool enter = false;
        Ref<Collider> a, b;
        std::uint32_t registrationA = 0, registrationB = 0;
        Ref<GameObject> carrierA, carrierB;
    };
    bool StillThere(const Event& e) const;
    bool Deliver(const Event& e, Collider& self, const Ref<GameObject>& carrier, Collider& other);

    std::vector<Pair> _current;  // sorted by (Lo, Hi)
    std::vector<Event> _pending;
    std::vector<Pair> _gone, _fresh;  // Update's scratch, kept for its capacity
};

}  // namespace driftwood::platform
