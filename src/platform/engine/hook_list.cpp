// Sorted by creation order; removal leaves a hole so a running pass never shifts.
#include "platform/engine/hook_list.hpp"

#include <algorithm>

namespace driftwood::platform {

// Keeps components in one vector ordered by sequence number, so that insertion and removal find
// their place by binary search. A removed entry keeps its number beside a null pointer, which
// leaves the vector searchable until Compact drops it.
std::size_t HookList::LowerBound(std::uint64_t seq) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), seq,
                               [](const Entry& e, std::uint64_t s) { return e.seq < s; });
    return static_cast<std::size_t>(it - _entries.begin());
}

void HookList::Insert(std::uint64_t seq, Component* component) {
    if (_entries.empty() || _entries.back().seq < seq) {
        _entries.push_back({seq, component});
        return;
    }
    const std::size_t at = LowerBound(seq);
    // The number is still present if its hole has not been compacted, so a returning component
    // takes its old place and nothing shifts.
    if (at < _entries.size() && _entries[at].seq == seq) {
        if (!_entries[at].component) --_holes;
        _entries[at].component = component;
        return;
    }
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), {seq, component});
    // The entry being run moved up by one.
    if (_running && at <= _cursor) ++_cursor;
}

void HookList::Remove(std::uint64_t seq, const Component* component) {
    const std::size_t at = LowerBound(seq);
    // A second removal of the same component finds null here and returns, so its hole is not
    // counted twice.
    if (at >= _entries.size() || _entries[at].component != component) return;
    _entries[at].component = nullptr;
    ++_holes;
    // 33 holes compact a list of 131 entries (132 > 131) but not one of 132. During a pass,
    // erasing would shift entries under the cursor, so Run compacts afterwards.
    if (!_running && _holes > 32 && _holes * 4 > _entries.size()) Compact();
}

void HookList::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return !e.component; });
    _holes = 0;
}

}  // namespace driftwood::platform
