// RunWindowed: the loop that joins the window, the engine and the drawing.
#include "render/gl.hpp"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/replay/frame_tap.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/input_field.hpp"
#include "render/renderer.hpp"
#include "render/sample_budget.hpp"
#include "render/screenshot.hpp"
#include "render/widget_drawer.hpp"
#include "render/window.hpp"
#include "render/window_app.hpp"
#include "render/window_frame_target.hpp"

namespace driftwood::render {

namespace {

constexpr double FixedFrame = 1.0 / 60.0;
constexpr int DefaultScreenshotFrames = 60;
constexpr double LongestFrame = 0.1;  // a stall (debugger, drag) must not fling the world ahead
constexpr double ShownReplaySeconds = 300.0;
constexpr double UnseenSecondsPerDraw = 0.05;  // of the real clock, spent playing unseen frames

// Taken while the executable's statics are set up, before main: the start of the process as far
// as our code can see it (the dynamic loader has run by then).
const std::chrono::steady_clock::time_point ProcessStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProcessStart).count();
}

bool ModalDialogOpen(const platform::Engine& engine) {
    const auto* events = engine.FindObjectOfType<platform::EventSystem>();
    return events && events->ModalOpen();
}

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::Open(platform::Engine& engine, const WindowOptions& options,
                                             int* exitCode, platform::replay::FrameTap* tap) {
    std::string error;
    std::unique_ptr<WindowLoop> loop = Prepare(options, &error, exitCode);
    if (!loop) {
        platform::Log::Error("{}", error);
        return nullptr;
    }
    loop->Start(engine, tap);
    return loop;
}

std::unique_ptr<WindowLoop> WindowLoop::Prepare(const WindowOptions& options, std::string* error,
                                                int* exitCode) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.title = options.title;
    config.vsync = options.vsync;
#ifdef __EMSCRIPTEN__
    config.hidden = options.hidden;  // the page's canvas is there all along
#else
    config.hidden = true;  // shown at Start: a game that fails to start flashes no window
#endif
    std::unique_ptr<WindowLoop> loop(new WindowLoop(options));
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        if (exitCode) *exitCode = 1;
        return nullptr;
    };
    std::string reason;
    loop->_startUp.opening = MillisecondsSinceStart();
    // The UI's glyphs are baked meanwhile: opening the window is mostly waiting on the driver.
    loop->_widgets = std::make_unique<WidgetDrawer>();
    loop->_widgets->Prepare();
    loop->_window = Window::Open(config, &reason);
    loop->_startUp.window = MillisecondsSinceStart();
    if (!loop->_window) return fail("no display: " + reason);
    loop->_frameTarget = std::make_unique<WindowFrameTarget>(options.samples, loop->_window->alpha());
    loop->_renderer = std::make_unique<Renderer>();
    if (!loop->_renderer->Init(&reason)) return fail("the renderer cannot start: " + reason);
    loop->_startUp.renderer = MillisecondsSinceStart();
    if (!loop->_widgets->Init(&reason)) loop->_uiWarning = "no UI drawing: " + reason;
    loop->_startUp.widgets = MillisecondsSinceStart();

    // A screenshot run is reproducible: fixed steps, no pacing, no pause from focus changes.
    loop->_capture = !options.screenshot.empty();
    loop->_deterministic = loop->_capture;
    loop->_frames = loop->_capture && options.frames <= 0 ? DefaultScreenshotFrames : options.frames;
    loop->_target = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;
    if (options.adaptSamples && !loop->_capture && loop->_frameTarget->wantedSamples() > 0)
        loop->_sampleBudget = std::make_unique<SampleBudget>(
            loop->_frameTarget->wantedSamples(), loop->_target > 0.0 ? loop->_target : FixedFrame);
    return loop;
}

void WindowLoop::Start(platform::Engine& engine, platform::replay::FrameTap* tap) {
    _engine = &engine;
    _tap = tap;
    if (_tap && _tap->plays()) {
        _replay.windowInput = std::make_unique<platform::Input>();
        _replay.unseenUntil = std::max(0.0, _tap->recordedSeconds() - ShownReplaySeconds);
    }
    _startUp.started = MillisecondsSinceStart();
    const int samples = _frameTarget->wantedSamples();
    platform::Log::Info(
        "window {}x{} on {}, {}", _options.width, _options.height, _window->rendererName(),
        samples > 0 ? std::to_string(samples) + "x multisampling" : std::string("no multisampling"));
    if (!_uiWarning.empty()) platform::Log::Warn(_uiWarning);
    if (!_options.hidden) _window->Show();
    _last = SDL_GetPerformanceCounter();
}

WindowLoop::WindowLoop(const WindowOptions& options) : _options(options) {}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::Step() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    double dt = _deterministic ? FixedFrame : std::clamp(Seconds(_last, frameStart), 0.0, LongestFrame);
    _last = frameStart;

    // A replay's input is the recording's: the window's own events only steer the replay.
    const bool playing = _tap && _tap->plays();
    platform::Input& input = playing ? *_replay.windowInput : _engine->input();
    _window->SetKeyboardSteering(!ModalDialogOpen(*_engine));
    _window->PollEvents(input);
    const std::string keys = _window->TakeReplayKeys();
    if (_window->quitRequested() || (_options.shouldStop && _options.shouldStop())) return false;
    if (playing) {
        for (char key : keys) {
            if (key == ' ') _replay.held = !_replay.held;
            if (key == '.') _replay.step = true;
            if (key == '+') _replay.speed = std::min(8.0, _replay.speed * 2.0);
            if (key == '-') _replay.speed = std::max(0.25, _replay.speed / 2.0);
        }
        if (!PlayRecordedFrames(dt)) return false;
    } else if (!RunFrame(dt, !_deterministic && _window->paused())) {
        return false;
    }
    bool typing = false;
    for (const platform::InputField* field : _engine->FindObjectsOfType<platform::InputField>())
        typing = typing || field->isFocused();
    _window->SetTextEntry(typing);

    const bool lastFrame = _frames > 0 && _frame >= _frames;
    if (!_window->minimized() || _capture) {
        const glm::vec2 screen = glm::vec2(_window->size());
        const glm::ivec2 drawable = _window->drawableSize();
        // The first frame on screen goes without multisampling, which a software driver is slow
        // to set up; a picture taken is always smooth.
        // A window that watches its budget starts them when the budget says there is room.
        if (_multisample && ((_startUp.reported && !_sampleBudget) || (_capture && lastFrame)))
            _frameTarget->StartMultisampling();
        _frameTarget->Begin(drawable);
        _renderer->Render(*_engine, screen, drawable);
        if (playing) {
            const platform::Input& recorded = _engine->input();
            std::optional<glm::vec2> finger;
            if (recorded.pointerDown || recorded.pointerReleased) finger = recorded.pointerPosition;
            _widgets->ShowReplay(finger, fmt::format("replay  frame {}  x{:g}{}    space  .  +  -",
                                                     _engine->time().frameCount, _replay.speed,
                                                     _engine->time().unscaledTime < _replay.unseenUntil
                                                         ? "  to the last five minutes..."
                                                     : _replay.held ? "  paused"
                                                                    : ""));
        }
        _widgets->Draw(*_engine, _renderer->view(), screen, drawable, static_cast<float>(dt));
        _frameTarget->Resolve();
        if (_capture && lastFrame) {
            std::string error;
            Screenshot shot = Screenshot::Capture(drawable);
            if (!shot.WritePng(_options.screenshot, &error)) {
                platform::Log::Error("screenshot: {}", error);
                _exitCode = 2;
            } else {
                platform::Log::Info("screenshot written to {}", _options.screenshot);
            }
        }
        _window->Swap();
        if (!_startUp.reported) ReportStartUp();
        if (_sampleBudget) WatchSamples(Seconds(frameStart, SDL_GetPerformanceCounter()));
    }
    if (lastFrame) return false;

    // The browser paces frames itself.
    if (!_deterministic && _target > 0.0 && _options.pace) {
        double spent = Seconds(frameStart, SDL_GetPerformanceCounter());
        // Sleep in whole milliseconds, leaving the last one to the next frame's measure.
        if (spent < _target) SDL_Delay(static_cast<Uint32>((_target - spent) * 1000.0));
    }
    return true;
}

bool WindowLoop::RunFrame(double dt, bool paused) {
    platform::replay::FrameStep step{dt, paused};
    if (_tap && !_tap->BeforeTick(*_engine, step)) return false;
    if (step.pausedBetween) _wasPaused = *step.pausedBetween;
    if (step.paused != _wasPaused) {
        _wasPaused = step.paused;
        _engine->SendApplicationPause(_wasPaused);
    }
    if (_options.beforeTick) _options.beforeTick(*_engine);
    _engine->Tick(step.dt);
    ++_frame;
    return !_tap || _tap->AfterTick(*_engine);
}

bool WindowLoop::PlayRecordedFrames(double realSeconds) {
    // The recorded steps are played as the real clock (times the speed) owes them; a slow frame
    // here plays several, up to a bound so that x8 on a slow machine still draws now and then.
    constexpr int MostPerDraw = 32;
    if (_replay.step) {
        _replay.step = false;
        _replay.held = true;
        _replay.owed = 0.0;
        return RunFrame(0.0, false);
    }
    if (_engine->time().unscaledTime < _replay.unseenUntil) {
        const Uint64 start = SDL_GetPerformanceCounter();
        while (_engine->time().unscaledTime < _replay.unseenUntil &&
               Seconds(start, SDL_GetPerformanceCounter()) < UnseenSecondsPerDraw)
            if (!RunFrame(0.0, false)) return false;
        return true;
    }
    if (_replay.held) return true;
    _replay.owed += realSeconds * _replay.speed;
    for (int n = 0; n < MostPerDraw && _replay.owed > 0.0; ++n) {
        if (!RunFrame(0.0, false)) return false;
        _replay.owed -= _engine->time().unscaledDeltaTime;
    }
    _replay.owed = std::min(_replay.owed, LongestFrame * _replay.speed);
    return true;
}

void WindowLoop::ReportStartUp() {
    _startUp.reported = true;
    const double shown = MillisecondsSinceStart();
    const StartUp& s = _startUp;
    platform::Log::Debug(
        "first frame presented {:.0f} ms after start (before the window {:.0f} ms, window {:.0f} ms, "
        "renderer {:.0f} ms, UI {:.0f} ms, waiting for the game {:.0f} ms, first frame {:.0f} ms)",
        shown, s.opening, s.window - s.opening, s.renderer - s.window, s.widgets - s.renderer,
        s.started - s.widgets, shown - s.started);
}

void WindowLoop::WatchSamples(double frameSeconds) {
    const SampleBudget::Verdict verdict = _sampleBudget->Add(frameSeconds);
    if (verdict == SampleBudget::Verdict::Wait) return;
    const int samples = _sampleBudget->samples();
    if (samples < _frameTarget->wantedSamples()) _frameTarget->LowerSamples(samples);
    if (verdict == SampleBudget::Verdict::Start && _multisample) _frameTarget->StartMultisampling();
    if (samples == _sampleBudget->wanted()) return;
    // Once: a slow machine hears it as it happens, and a later lowering only goes on the same way.
    if (!_samplesLowered)
        platform::Log::Info("frames take {:.1f} ms{}, and have {:.1f}: {} from now on",
                            _sampleBudget->lastStretchSeconds() * 1000.0,
                            verdict == SampleBudget::Verdict::Start || !_sampleBudget->started()
                                ? " without multisampling"
                                : "",
                            (_target > 0.0 ? _target : FixedFrame) * 1000.0,
                            samples > 0 ? std::to_string(samples) + "x multisampling (fewer if need be)"
                                        : std::string("no multisampling"));
    _samplesLowered = true;
}

const RenderStats& WindowLoop::renderStats() const {
    return _renderer->stats();
}

int WindowLoop::samples() const {
    return _frameTarget->samples();
}

void WindowLoop::SetPaused(bool paused) {
    // A replay's pauses are the recording's: the page hiding it pauses nothing of the game.
    if (paused == _wasPaused || (_tap && _tap->plays())) return;
    _wasPaused = paused;
    // Outside a frame, so a recording notes it on its own (the next frame may never come).
    if (_tap)
        _tap->PauseBetweenFrames(*_engine, paused);
    else
        _engine->SendApplicationPause(paused);
}

void WindowLoop::SetMultisampling(bool on) {
    _multisample = on;
    if (!on) _frameTarget->StopMultisampling();
}

#ifdef __EMSCRIPTEN__
void WindowLoop::FitCanvas(int width, int height, float pixelRatio) {
    _window->FitCanvas({width, height}, pixelRatio);
    _options.width = width;
    _options.height = height;
}
#endif

int RunWindowed(platform::Engine& engine, const WindowOptions& options) {
    int exitCode = 0;
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(engine, options, &exitCode);
    if (!loop) return exitCode;
    while (loop->Step()) {
    }
    return loop->exitCode();
}

}  // namespace driftwood::render
