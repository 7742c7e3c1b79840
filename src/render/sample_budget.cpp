// SampleBudget: counting frames over budget in stretches.
#include "render/sample_budget.hpp"

namespace driftwood::render {

SampleBudget::SampleBudget(int samples, double budgetSeconds)
    : _samples(samples < 2 ? 0 : samples), _budget(budgetSeconds) {}

bool SampleBudget::Add(double frameSeconds) {
    if (_samples == 0 || _budget <= 0.0) return false;
    ++_seen;
    if (_seen <= SettleFrames) return false;
    _sum += frameSeconds;
    if (frameSeconds > _budget) ++_over;
    if (_seen < SettleFrames + Stretch) return false;
    const bool drop = _over >= OverToDrop;
    if (drop) {
        _lastMean = _sum / Stretch;
        _samples = _samples > 2 ? _samples / 2 : 0;
    }
    _seen = drop ? 0 : SettleFrames;  // a change settles first; otherwise the next stretch starts
    _over = 0;
    _sum = 0.0;
    return drop;
}

}  // namespace driftwood::render
