// Members are sorted by (object index in the engine's list, component creation order): the
// order of a walk over the objects, each object's components in attach order.
#include "platform/engine/type_registries.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/objects/game_object.hpp"

namespace driftwood::platform {

// Keeps one sorted member list per looked-for type. Of builds a list on the first look; from then
// on Add and Remove test each component against the lists already made and place or find it by
// binary search on this key. The key is read live from the object's slot, so a slot change has to
// be bracketed by BeforeSlotMove and AfterSlotMove.
std::pair<std::size_t, std::uint64_t> TypeRegistries::KeyOf(const Component* c) {
    return {c->_gameObject->_slot, c->_seq};
}

// The counter is shared by all instances, so one instance may see ids with gaps: a first look with
// id 5 makes six registries, five of them with a null cast.
std::size_t TypeRegistries::NewId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Calls the stored caster, so the id must be one whose registry is made; callers take ids from
// _made or set the cast first.
bool TypeRegistries::IsA(Component& c, std::size_t id) {
    return _registries[id].cast(&c) != nullptr;
}

void TypeRegistries::Insert(Registry& registry, Component& c) {
    const auto key = KeyOf(&c);
    auto& m = registry.members;
    if (m.empty() || KeyOf(m.back().component) < key) {
        m.push_back({&c, registry.cast(&c)});
        return;
    }
    auto it = std::lower_bound(m.begin(), m.end(), key,
                               [](const Member& a, const auto& k) { return KeyOf(a.component) < k; });
    m.insert(it, {&c, registry.cast(&c)});
}

void TypeRegistries::Erase(Registry& registry, const Component& c) {
    const auto key = KeyOf(&c);
    auto& m = registry.members;
    // Finds the member only while its slot is the one it was inserted under; after an unannounced
    // move the search could miss it and leave a stale pointer.
    auto it = std::lower_bound(m.begin(), m.end(), key,
                               [](const Member& a, const auto& k) { return KeyOf(a.component) < k; });
    if (it != m.end() && it->component == &c) m.erase(it);
}

const std::vector<TypeRegistries::Member>& TypeRegistries::Of(std::size_t id, Caster cast,
                                                              const std::vector<Component*>& all) {
    if (_registries.size() <= id) _registries.resize(id + 1);
    Registry& registry = _registries[id];
    // The caster, not the member count, marks a registry as made, so a type with no components is
    // not scanned for again.
    if (!registry.cast) {
        registry.cast = cast;
        _made.push_back(id);
        for (Component* c : all)
            if (c && IsA(*c, id)) registry.members.push_back({c, cast(c)});
        // The source list is in creation order, but slots come first: number 7 in slot 0 goes
        // before number 3 in slot 2.
        std::sort(registry.members.begin(), registry.members.end(),
                  [](const Member& a, const Member& b) { return KeyOf(a.component) < KeyOf(b.component); });
    }
    return registry.members;
}

void TypeRegistries::Add(Component& c) {
    for (std::size_t id : _made)
        if (IsA(c, id)) Insert(_registries[id], c);
}

void TypeRegistries::Remove(Component& c) {
    for (std::size_t id : _made)
        if (IsA(c, id)) Erase(_registries[id], c);
}

// Must run while the object still has its old slot, since Remove searches by it.
void TypeRegistries::BeforeSlotMove(GameObject& object) {
    if (_made.empty()) return;
    for (auto& c : object._components) Remove(*c);
}

void TypeRegistries::AfterSlotMove(GameObject& object) {
    if (_made.empty()) return;
    for (auto& c : object._components) Add(*c);
}

}  // namespace driftwood::platform
