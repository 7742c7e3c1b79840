// WindowFrameTarget: where the windowed game draws a frame. Multisampled, that is a colour and
// depth framebuffer of our own, resolved into the window's back buffer before the read-back and
// the swap; otherwise the window itself. The window has no samples of its own: a software driver
// takes a long while to make a multisampled window, and a target of our own can wait until the
// first frame is on screen. Needs the window's GL context current for its whole life.
#pragma once
#include <glm/glm.hpp>

namespace driftwood::render {

class WindowFrameTarget {
  public:
    // `samples` wanted (0: none; fewer if the context offers fewer). `alpha`: the window's colour
    // has an alpha channel; the target's colour has the same format, so the resolve is a plain copy
    // (ES resolves nothing else).
    WindowFrameTarget(int samples, bool alpha);
    ~WindowFrameTarget();
    WindowFrameTarget(const WindowFrameTarget&) = delete;
    WindowFrameTarget& operator=(const WindowFrameTarget&) = delete;

    // Frames are drawn multisampled from the next Begin on (until then straight into the window).
    void StartMultisampling() { _multisampling = _wanted > 0; }
    // Frames go straight into the window again, and the multisampled target is let go.
    void StopMultisampling() {
        _multisampling = false;
        Release();
    }
    // Binds what this frame, `size` device pixels, is drawn into; the multisampled target is made
    // again when the size changes. If it cannot be made, frames go to the window from then on.
    void Begin(glm::ivec2 size);
    // Copies a multisampled frame into the window's back buffer and leaves that bound: the
    // picture a screenshot reads and the swap shows.
    void Resolve();

    // Fewer samples from the next Begin on (below 2: none, frames go to the window).
    void LowerSamples(int samples);

    int wantedSamples() const { return _wanted; }
    int samples() const { return _bound ? _wanted : 0; }  // the last frame's (0: drawn into the window)

  private:
    bool Make(glm::ivec2 size);
    void Release();

    int _wanted = 0;
    bool _alpha = true;
    bool _multisampling = false;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    glm::ivec2 _size{0};
    bool _bound = false;  // the last Begin bound the multisampled target
};

}  // namespace driftwood::render
