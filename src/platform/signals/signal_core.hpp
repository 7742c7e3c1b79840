// SignalCore: the listener list behind every signal, channel and shared value.
//
// It is shared by the owning Signal (std::shared_ptr) and weakly referenced by each Subscription,
// so a subscription that outlives its signal finds nothing to disconnect. It knows nothing of the
// listeners' argument types: the typed call lives in Signal<Args...>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace driftwood::platform::detail {

// One registered listener. Signal<Args...> derives from it to hold the typed callback.
struct SlotBase {
    virtual ~SlotBase() = default;
    std::uint64_t id = 0;
    bool connected = true;
};

class SignalCore {
  public:
    SignalCore() = default;
    SignalCore(const SignalCore&) = delete;
    SignalCore& operator=(const SignalCore&) = delete;

    // Takes ownership of a slot and gives it the next id; slots stay in connection order.
    std::uint64_t Add(std::unique_ptr<SlotBase> slot);

    // Marks the listener gone. While a raise runs the slot is only marked (the walk holds it and its
    // callback may be the one running); it is erased when the outermost raise ends.
    void Disconnect(std::uint64_t id);
    void DisconnectAll();
    bool IsConnected(std::uint64_t id) const;
    std::size_t ConnectedCount() const;

    // Raise bookkeeping used by Signal<Args...>::Raise.
    void BeginRaise() { ++_raiseDepth; }
    void EndRaise();
    std::size_t SlotCount() const { return _slots.size(); }
    SlotBase* SlotAt(std::size_t index) const { return _slots[index].get(); }

  private:
    void Compact();
    SlotBase* FindSlot(std::uint64_t id) const;

    // Sorted by id: ids only grow and erasing keeps the order, so lookups are binary searches.
    std::vector<std::unique_ptr<SlotBase>> _slots;
    std::uint64_t _nextId = 1;
    int _raiseDepth = 0;
    bool _hasDeadSlots = false;
};

}  // namespace driftwood::platform::detail
