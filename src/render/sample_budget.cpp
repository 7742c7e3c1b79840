// SampleBudget: stretches of frame times, their medians and how many run over.
#include "render/sample_budget.hpp"

#include <algorithm>

namespace driftwood::render {

// Times frames in stretches of 60 and turns them into a sample count. Add skips 30 settling frames
// and fills a stretch; the first stretch picks the starting count from its median, later ones
// halve it when 45 or more frames ran over. Fewer than 2 samples asked for, or a budget of zero or
// less, keeps Add at Wait for good.
SampleBudget::SampleBudget(int samples, double budgetSeconds)
    : _wanted(samples < 2 ? 0 : samples), _samples(_wanted), _budget(budgetSeconds) {}

double SampleBudget::Median() {
    auto middle = _times.begin() + Stretch / 2;
    std::nth_element(_times.begin(), middle, _times.end());
    return *middle;
}

SampleBudget::Verdict SampleBudget::Add(double frameSeconds) {
    if (_decided || _wanted == 0 || _budget <= 0.0) return Verdict::Wait;
    ++_seen;
    if (_seen <= SettleFrames) return Verdict::Wait;
    const int at = _seen - SettleFrames - 1;
    _times[static_cast<std::size_t>(at)] = frameSeconds;
    if (frameSeconds > _budget) ++_over;
    if (at + 1 < Stretch) return Verdict::Wait;
    const bool over = _over >= OverToDrop;
    _over = 0;
    if (!_started) {
        // With a 16 ms budget, a 6 ms median and 4 samples wanted, the estimate is 6 * 3 = 18 ms,
        // too much; 2 samples give 12 ms and are kept.
        _lastMedian = Median();
        _seen = 0;
        while (_samples >= 2 && _lastMedian * (1.0 + 0.5 * _samples) > _budget) _samples /= 2;
        if (_samples < 2) {
            _samples = 0;
            _decided = true;
            return Verdict::Lower;
        }
        _started = true;
        return Verdict::Start;
    }
    if (!over) {
        _seen = SettleFrames;  // the next stretch starts at once
        return Verdict::Wait;
    }
    _lastMedian = Median();
    _samples = _samples > 2 ? _samples / 2 : 0;
    _decided = _samples == 0;
    _seen = 0;
    return Verdict::Lower;
}

}  // namespace driftwood::render
