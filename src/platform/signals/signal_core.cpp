// SignalCore: listener bookkeeping shared by every signal type.
#include "platform/signals/signal_core.hpp"

#include <algorithm>

namespace driftwood::platform::detail {

// Keeps listeners in a vector sorted by ever-growing ids. Disconnecting only clears a slot's flag,
// and Compact later erases the flagged slots. That happens at once when no raise is running,
// otherwise when EndRaise brings the depth back to zero.
std::uint64_t SignalCore::Add(std::unique_ptr<SlotBase> slot) {
    slot->id = _nextId++;
    const std::uint64_t id = slot->id;
    _slots.push_back(std::move(slot));
    return id;
}

SlotBase* SignalCore::FindSlot(std::uint64_t id) const {
    auto it = std::lower_bound(
        _slots.begin(), _slots.end(), id,
        [](const std::unique_ptr<SlotBase>& slot, std::uint64_t wanted) { return slot->id < wanted; });
    // lower_bound finds the first id not below the wanted one: with slots 1, 3 and 4, a search for
    // 2 lands on 3, which is no match.
    if (it == _slots.end() || (*it)->id != id) return nullptr;
    return it->get();
}

void SignalCore::Disconnect(std::uint64_t id) {
    SlotBase* slot = FindSlot(id);
    if (slot == nullptr || !slot->connected) return;
    slot->connected = false;
    _hasDeadSlots = true;
    if (_raiseDepth == 0) Compact();
}

void SignalCore::DisconnectAll() {
    for (auto& slot : _slots) slot->connected = false;
    _hasDeadSlots = !_slots.empty();
    if (_raiseDepth == 0) Compact();
}

bool SignalCore::IsConnected(std::uint64_t id) const {
    const SlotBase* slot = FindSlot(id);
    return slot != nullptr && slot->connected;
}

std::size_t SignalCore::ConnectedCount() const {
    return static_cast<std::size_t>(std::count_if(
        _slots.begin(), _slots.end(), [](const std::unique_ptr<SlotBase>& slot) { return slot->connected; }));
}

void SignalCore::EndRaise() {
    // A nested raise ends at depth 1 and erases nothing, as the outer walk still indexes slots up
    // to its starting count.
    if (--_raiseDepth == 0 && _hasDeadSlots) Compact();
}

void SignalCore::Compact() {
    std::erase_if(_slots, [](const std::unique_ptr<SlotBase>& slot) { return !slot->connected; });
    _hasDeadSlots = false;
}

}  // namespace driftwood::platform::detail
