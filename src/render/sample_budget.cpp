// SampleBudget: counting frames over budget in stretches.
#include "render/sample_budget.hpp"

namespace driftwood::render {

SampleBudget::SampleBudget(int samples, double budgetSeconds)
    : _samples(samples < 2 ? 0 : samples), _budget(budgetSeconds) {}

SampleBudget::Verdict SampleBudget::Add(double frameSeconds) {
    if (_decided || _samples == 0 || _budget <= 0.0) return Verdict::Wait;
    ++_seen;
    if (_seen <= SettleFrames) return Verdict::Wait;
    _sum += frameSeconds;
    // Without samples a frame has to leave half its time for them.
    if (frameSeconds > (_started ? _budget : 0.5 * _budget)) ++_over;
    if (_seen < SettleFrames + Stretch) return Verdict::Wait;
    const bool over = _over >= OverToDrop;
    const double mean = _sum / Stretch;
    _over = 0;
    _sum = 0.0;
    if (!_started) {
        _seen = 0;
        if (!over) {
            _started = true;
            return Verdict::Start;
        }
        _lastMean = mean;
        _samples = 0;
        _decided = true;
        return Verdict::Lower;
    }
    if (!over) {
        _seen = SettleFrames;  // the next stretch starts at once
        return Verdict::Wait;
    }
    _lastMean = mean;
    _samples = _samples > 2 ? _samples / 2 : 0;
    _decided = _samples == 0;
    _seen = 0;
    return Verdict::Lower;
}

}  // namespace driftwood::render
