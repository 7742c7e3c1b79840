// RunWindowed: the windowed main loop — input, engine tick, 3D frame, UI, swap — paced to
// 60 frames a second, with an optional screenshot after a number of frames.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace driftwood::platform {
class Engine;
class Input;
namespace replay {
class FrameTap;
}
}  // namespace driftwood::platform

namespace driftwood::render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Driftwood";
    bool vsync = false;
    int targetFps = 60;  // 0: as fast as possible
    bool hidden = false;
    // Multisampling wanted (0: none). The first frame goes out without it, unless it is the
    // screenshot: a software driver takes long to set it up, and the first picture should not wait.
    int samples = 4;
    // The window starts its samples once a stretch of frames without them leaves room (half of
    // 1/targetFps, 1/60 uncapped), lowers them when most frames of a stretch take longer than that,
    // and says so once (SampleBudget); a screenshot run keeps them all. Off: as `samples` says.
    bool adaptSamples = true;
    // With a screenshot: render `frames` frames (60 when unset) at a fixed 1/60 s step,
    // write the PNG after the last, return. With only `frames`: stop after that many frames.
    std::string screenshot;
    int frames = 0;
    // Runs after the input is read and before each tick (the autopilot steers here).
    std::function<void(platform::Engine&)> beforeTick;
    // Asked once per frame; true ends the loop (the game asked to quit).
    std::function<bool()> shouldStop;
    // Sleep between frames to hold targetFps (the browser paces its own frames).
    bool pace = true;
};

class Window;
class WindowFrameTarget;
class Renderer;
class WidgetDrawer;
class SampleBudget;
struct RenderStats;

// The same loop one frame at a time, for hosts that own the loop themselves (the browser
// calls Step from its animation frames). Open gives null (and the exit code) when no window
// or renderer can start.
class WindowLoop {
  public:
    static std::unique_ptr<WindowLoop> Open(platform::Engine& engine, const WindowOptions& options,
                                            int* exitCode = nullptr,
                                            platform::replay::FrameTap* tap = nullptr);
    // Open in two halves, so that the game can be built on another thread while the window opens:
    // Prepare opens the window (shown only at Start) and readies the drawing, and writes nothing to
    // the log; null with the reason (and the exit code) when no window or renderer can start.
    static std::unique_ptr<WindowLoop> Prepare(const WindowOptions& options, std::string* error,
                                               int* exitCode = nullptr);
    // The engine to run, once, before the first Step. With a tap, each frame goes through it: a
    // recorder notes it; a player supplies it, paced as recorded, with keys to pause (space), step
    // one frame (. or right arrow) and change the speed (+ and -, x0.25 to x8), and the recorded
    // finger drawn as a dot; a recording longer than five minutes is shown from its last five.
    void Start(platform::Engine& engine, platform::replay::FrameTap* tap = nullptr);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One frame; false once the loop has ended (quit, stop asked, or the last frame done).
    bool Step();
    // The host saw the app go to the background (or come back); the engine hears it once.
    void SetPaused(bool paused);
    int exitCode() const { return _exitCode; }
#ifdef __EMSCRIPTEN__
    // The page resized the canvas or changed its pixel ratio (see Window::FitCanvas).
    void FitCanvas(int width, int height, float pixelRatio);
#endif
    // Multisampling as asked for (options.samples), or none from the next frame on.
    void SetMultisampling(bool on);
    int frame() const {
        return _frame;
    }
    // What the last frame drew, and with how many samples (0: none).
    const RenderStats& renderStats() const;
    int samples() const;

  private:
    explicit WindowLoop(const WindowOptions& options);
    void ReportStartUp();
    // The replay's frames due by now at its speed (one when stepping); false once they run out.
    bool PlayRecordedFrames(double realSeconds);
    bool RunFrame(double dt, bool paused);
    void WatchSamples(double frameSeconds);

    platform::Engine* _engine = nullptr;
    platform::replay::FrameTap* _tap = nullptr;
    // A replay's pace: its speed, whether it is held, a step asked for, and the recorded seconds
    // it is behind the real clock.
    struct ReplayPace {
        double speed = 1.0;
        bool held = false;
        bool step = false;
        double owed = 0.0;
        // A long recording (a bug report) is shown from its last five minutes: the frames before
        // are played unseen, as fast as they go.
        double unseenUntil = 0.0;
        std::unique_ptr<platform::Input> windowInput;  // the window's own events: the keys above
    } _replay;
    WindowOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowFrameTarget> _frameTarget;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<WidgetDrawer> _widgets;
    std::unique_ptr<SampleBudget> _sampleBudget;  // null when the samples stay as asked
    bool _capture = false;
    bool _deterministic = false;
    int _frames = 0;
    double _target = 0.0;
    bool _wasPaused = false;
    bool _multisample = true;
    int _frame = 0;
    unsigned long long _last = 0;
    int _exitCode = 0;
    std::string _uiWarning;  // from Prepare, logged at Start
    bool _samplesLowered = false;
    // Start-up stages (milliseconds since the process started), logged once the first frame is shown.
    struct StartUp {
        double opening = 0.0, window = 0.0, renderer = 0.0, widgets = 0.0, started = 0.0;
        bool reported = false;
    } _startUp;
};

// Exit code: 0 when the run ended normally, 1 when no window could be opened, 2 when the
// screenshot could not be written. Problems are written to the log.
int RunWindowed(platform::Engine& engine, const WindowOptions& options);

}  // namespace driftwood::render
