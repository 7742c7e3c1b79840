// FrameBudget: the steps down.
#include "app/frame_budget.hpp"

#include <algorithm>
#include <cstddef>

namespace driftwood::app {

void FrameBudget::Reset(float screenRatio) {
    _ratio = std::clamp(screenRatio, MinRatio, MaxRatio);
    _multisampling = _ratio < 1.5f;
    _skip = WarmUpFrames;
    _count = 0;
    _total = 0.0;
}

bool FrameBudget::Frame(double seconds) {
    if (_skip > 0) {
        --_skip;
        return false;
    }
    _seconds[static_cast<std::size_t>(_count)] = seconds;
    _total += seconds;
    if (++_count < WindowFrames && (_total < WindowSeconds || _count < FewestFrames)) return false;
    // The median: a stall (a hidden tab, a collection) says nothing about what a frame costs.
    const auto end = _seconds.begin() + _count;
    const auto middle = _seconds.begin() + _count / 2;
    std::nth_element(_seconds.begin(), middle, end);
    const bool slow = *middle > TargetSeconds;
    _count = 0;
    _total = 0.0;
    if (!slow) return false;
    if (_multisampling) {
        _multisampling = false;
    } else if (_ratio > MinRatio) {
        _ratio = std::max(MinRatio, _ratio * 0.8f);
    } else {
        return false;
    }
    // The next frames settle at the new cost before they are judged.
    _skip = SettleFrames;
    return true;
}

}  // namespace driftwood::app
