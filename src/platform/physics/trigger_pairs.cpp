// Trigger bookkeeping: set differences between steps, and delivery that tolerates hooks
// changing the scene under it.
#include "platform/physics/trigger_pairs.hpp"

#include <algorithm>

#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace driftwood::platform {

// Turns each step's overlaps into enter and exit events, then calls the components' trigger hooks.
// Update orders and sorts the new pairs, compares them with the previous ones and queues the
// differences; Dispatch later delivers each event to the first collider's side, then the second's.
// Events hold refs and registration numbers, so StillThere can check both colliders again before
// each hook.
std::uint64_t TriggerPairs::Pair::Lo() const {
    return a->sequence();
}
std::uint64_t TriggerPairs::Pair::Hi() const {
    return b->sequence();
}

namespace {

bool Before(const TriggerPairs::Pair& x, const TriggerPairs::Pair& y) {
    return x.Lo() != y.Lo() ? x.Lo() < y.Lo() : x.Hi() < y.Hi();
}

}  // namespace

void TriggerPairs::Update(std::vector<Pair>& now) {
    // Puts the lower sequence first, so an overlap found as (7, 3) or (3, 7) has one key; carriers
    // must swap along.
    for (Pair& p : now)
        if (p.b->sequence() < p.a->sequence()) {
            std::swap(p.a, p.b);
            std::swap(p.carrierA, p.carrierB);
        }
    std::sort(now.begin(), now.end(), Before);
    auto queue = [this](const Pair& p, bool enter) {
        _pending.push_back({enter, p.a, p.b, p.a->_registration, p.b->_registration, p.carrierA, p.carrierB});
    };
    _gone.clear();
    // Both ranges must be sorted by Before. Going from {1-2, 1-3} to {1-3, 2-4} queues an exit for
    // 1-2 and an enter for 2-4. A changed carrier alone queues nothing, since only sequences are
    // compared.
    std::set_difference(_current.begin(), _current.end(), now.begin(), now.end(), std::back_inserter(_gone),
                        Before);
    _fresh.clear();
    std::set_difference(now.begin(), now.end(), _current.begin(), _current.end(), std::back_inserter(_fresh),
                        Before);
    for (const Pair& p : _gone) queue(p, false);
    for (const Pair& p : _fresh) queue(p, true);
    _current.swap(now);
}

void TriggerPairs::Forget(const Collider& collider) {
    std::erase_if(_current, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

bool TriggerPairs::StillThere(const Event& e) const {
    const Collider* a = e.a.Get();
    const Collider* b = e.b.Get();
    return a && b && a->registered() && b->registered() && a->_registration == e.registrationA &&
           b->_registration == e.registrationB;
}

bool TriggerPairs::Deliver(const Event& e, Collider& self, const Ref<GameObject>& carrier, Collider& other) {
    GameObject* targets[2] = {&self.gameObject(), carrier.Get()};
    // A collider on its carrier's own object would otherwise be told twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target) continue;
        // Snapshot: hooks may add or remove components on the object being told.
        std::vector<Ref<Component>> listeners;
        for (Component* c : target->GetComponents<Component>()) listeners.emplace_back(c);
        for (const Ref<Component>& ref : listeners) {
            // An earlier hook may have removed either collider; returning false also keeps the
            // other side from being told.
            if (!StillThere(e)) return false;
            Component* c = ref.Get();
            // Disabled components are told too, so a hook can switch its behaviour on.
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            if (e.enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        }
    }
    return StillThere(e);
}

void TriggerPairs::Dispatch() {
    // Taking the queue first leaves events queued by hooks for a later Dispatch.
    std::vector<Event> events = std::move(_pending);
    _pending.clear();
    for (const Event& e : events) {
        if (!StillThere(e)) continue;
        if (!Deliver(e, *e.a, e.carrierA, *e.b)) continue;
        Deliver(e, *e.b, e.carrierB, *e.a);
    }
}

}  // namespace driftwood::platform
