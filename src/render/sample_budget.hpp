// SampleBudget: when the window's multisampling costs more than a frame has. It watches how long
// each multisampled frame took (its work, not the pacing sleep); when most frames of a stretch ran
// over the budget it halves the samples (4, 2, then none) and watches afresh, leaving out the first
// frames after a change, which pay for making the new target.
#pragma once

#include <cstddef>

namespace driftwood::render {

class SampleBudget {
  public:
    static constexpr int SettleFrames = 30;  // left out after the start and after each change
    static constexpr int Stretch = 60;       // frames judged together
    static constexpr int OverToDrop = 45;    // of those, how many over budget lower the samples

    SampleBudget(int samples, double budgetSeconds);

    // One multisampled frame's time. True when it lowered the samples (then read samples()).
    bool Add(double frameSeconds);
    int samples() const { return _samples; }
    // The mean time of the stretch that lowered the samples last.
    double lastStretchSeconds() const { return _lastMean; }

  private:
    int _samples;
    double _budget;
    int _seen = 0;
    int _over = 0;
    double _sum = 0.0;
    double _lastMean = 0.0;
};

}  // namespace driftwood::render
