// ComponentTypes: the per-concrete-type table.
#include "platform/objects/component_types.hpp"

#include <typeindex>
#include <unordered_map>

#include "platform/objects/component.hpp"

namespace driftwood::platform {
namespace {

// Fills the table behind ComponentTypes::Cast. SlotOf maps a concrete type to a row and stores the
// number in the component, so the map is searched once per component; Learn runs the dynamic_cast
// for an unknown pair and keeps the offset.
std::unordered_map<std::type_index, std::uint32_t>& Slots() {
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    return slots;
}

}  // namespace

std::size_t ComponentTypes::NewId() {
    static std::size_t next = 0;
    return next++;
}

std::uint32_t ComponentTypes::SlotOf(Component& c) {
    if (c._typeSlot != UINT32_MAX) return c._typeSlot;
    auto [it, added] =
        Slots().try_emplace(std::type_index(typeid(c)), static_cast<std::uint32_t>(_rows.size()));
    // The new slot was the row count before this append, so slot number and row index stay equal.
    if (added) _rows.emplace_back();
    c._typeSlot = it->second;
    return c._typeSlot;
}

std::ptrdiff_t ComponentTypes::Learn(Component& c, std::size_t id, Prober probe) {
    auto& row = _rows[SlotOf(c)];
    // Ids are shared by all rows, so one may lie far past this row's end: id 5 grows a row of 2 to
    // 6, with the gaps left unknown.
    if (row.size() <= id) row.resize(id + 1, kUnknown);
    std::ptrdiff_t& offset = row[id];
    if (offset == kUnknown) {
        void* cast = probe(&c);
        offset = cast ? static_cast<char*>(cast) - reinterpret_cast<char*>(&c) : kNotOne;
    }
    return offset;
}

}  // namespace driftwood::platform
