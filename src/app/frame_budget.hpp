// FrameBudget: how much picture the browser's frames can afford, chosen from what they cost.
// It starts at the screen's pixel ratio (capped at 2, where a phone stops showing more) with
// multisampling below a ratio of 1.5 (finer pixels than that need no smoothing), and when the
// frames come too slowly gives up first the multisampling, then pixel ratio, a fifth at a time,
// down to 0.75. It never climbs back by itself (a frame rate that saws up and down is worse than
// a steady one); a new layout (a resize, a turned phone) starts over.
#pragma once
#include <array>

namespace driftwood::app {

class FrameBudget {
  public:
    static constexpr double TargetSeconds = 1.0 / 48.0;  // a median frame slower than this steps down
    // Frames are judged in windows of this many frames, or of a second when they are slower,
    // so a phone at five frames a second gives way in seconds, not minutes.
    static constexpr int WindowFrames = 30;
    static constexpr int FewestFrames = 3;
    static constexpr double WindowSeconds = 1.0;
    // The first frames build shaders and atlases: not judged. Neither are those just after a
    // change, which settle at the new cost.
    static constexpr int WarmUpFrames = 20;
    static constexpr int SettleFrames = 5;
    static constexpr float MaxRatio = 2.0f;
    static constexpr float MinRatio = 0.75f;

    explicit FrameBudget(float screenRatio = 1.0f) { Reset(screenRatio); }

    // Starts over at the screen's pixel ratio.
    void Reset(float screenRatio);
    // One frame took `seconds` (from the last frame's start to this one's); true when the
    // choice changed and the picture should follow it.
    bool Frame(double seconds);

    float pixelRatio() const { return _ratio; }
    bool multisampling() const { return _multisampling; }

  private:
    float _ratio = 1.0f;
    bool _multisampling = false;
    int _skip = WarmUpFrames;
    int _count = 0;
    double _total = 0.0;
    std::array<double, WindowFrames> _seconds{};
};

}  // namespace driftwood::app
