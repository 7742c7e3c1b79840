// SampleBudget: when the window's multisampling costs more than a frame has. The window first
// draws without samples; a stretch of those frames that mostly take more than half their budget
// leaves no room for samples (a software driver pays for each one), so the multisampled target is
// never made. Otherwise multisampling starts, and when most frames of a stretch run over the budget
// the samples are halved (4, 2, then none). The first frames after a start or a change are left
// out: they pay for making the target.
#pragma once

namespace driftwood::render {

class SampleBudget {
  public:
    static constexpr int SettleFrames = 30;  // left out after the start and after each change
    static constexpr int Stretch = 60;       // frames judged together
    static constexpr int OverToDrop = 45;    // of those, how many over budget lower the samples

    enum class Verdict { Wait, Start, Lower };

    SampleBudget(int samples, double budgetSeconds);

    // One frame's time, drawn with samples() samples once started, none before.
    Verdict Add(double frameSeconds);
    bool started() const { return _started; }
    // What frames are to be drawn with: none until started.
    int samples() const { return _started ? _samples : 0; }
    // The mean time of the stretch that made the last lowering.
    double lastStretchSeconds() const { return _lastMean; }

  private:
    int _samples;
    double _budget;
    bool _started = false;
    bool _decided = false;  // none at all, for good
    int _seen = 0;
    int _over = 0;
    double _sum = 0.0;
    double _lastMean = 0.0;
};

}  // namespace driftwood::render
