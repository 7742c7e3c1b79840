// HookList: the live components that have one per-frame hook, in creation order. Entries come
// and go as components start, are enabled or disabled, change activity or die, also while the
// list is being run: a component that becomes live later in the order is still run this pass,
// one earlier in the order waits for the next pass, as with a pass over every component.
#pragma once
#include <cstdint>
#include <vector>

namespace driftwood::platform {

class Component;

class HookList {
  public:
    void Insert(std::uint64_t seq, Component* component);
    void Remove(std::uint64_t seq, const Component* component);

    // Calls `visit` for each entry created before `seqLimit`, in creation order.
    template <class Visit>
    void Run(std::uint64_t seqLimit, Visit&& visit) {
        _running = true;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            const Entry e = _entries[_cursor];
            if (e.seq >= seqLimit) break;
            if (e.component) visit(e.component);
        }
        _running = false;
        if (_holes) Compact();
    }

    std::size_t Size() const { return _entries.size() - _holes; }

  private:
    struct Entry {
        std::uint64_t seq;
        Component* component;  // null: removed, kept until the list is not running
    };
    std::size_t LowerBound(std::uint64_t seq) const;
    void Compact();

    std::vector<Entry> _entries;
    std::size_t _cursor = 0;
    std::size_t _holes = 0;
    bool _running = false;
};

}  // namespace driftwood::platform
