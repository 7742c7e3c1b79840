// SampleBudget: how many samples the window's frames can afford. The window first draws without
// samples; from the median of a stretch of those frames it starts with the most samples that fit,
// taking a software driver's cost (a frame with n samples costs about 1 + n/2 frames without)
// as the measure, or with none. Later, when most frames of a stretch run over the budget, the
// samples are halved (4, 2, then none). The first frames after a start or a change are left out:
// they pay for making the target.
#pragma once

#include <array>

namespace driftwood::render {

class SampleBudget {
  public:
    static constexpr int SettleFrames = 30;  // left out after the start and after each change
    static constexpr int Stretch = 60;       // frames judged together
    static constexpr int OverToDrop = 45;    // of those, how many over budget lower the samples

    enum class Verdict { Wait, Start, Lower };

    SampleBudget(int samples, double budgetSeconds);

    // One frame's time, drawn with samples() samples. Start: frames go on with samples() (which may
    // be fewer than asked for); Lower: with fewer, or none, from now on.
    Verdict Add(double frameSeconds);
    bool started() const { return _started; }
    int wanted() const { return _wanted; }
    // What frames are to be drawn with: none until started.
    int samples() const { return _started ? _samples : 0; }
    // The median frame time of the stretch that made the last verdict.
    double lastStretchSeconds() const { return _lastMedian; }

  private:
    double Median();

    int _wanted;
    int _samples;
    double _budget;
    bool _started = false;
    bool _decided = false;  // none at all, for good
    int _seen = 0;
    int _over = 0;
    std::array<double, Stretch> _times{};
    double _lastMedian = 0.0;
};

}  // namespace driftwood::render
