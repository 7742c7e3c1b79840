// RunWindowed: the loop that joins the window, the engine and the drawing.
#include <epoxy/gl.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/input_field.hpp"
#include "render/renderer.hpp"
#include "render/screenshot.hpp"
#include "render/widget_drawer.hpp"
#include "render/window.hpp"
#include "render/window_app.hpp"

namespace driftwood::render {

namespace {

constexpr double FixedFrame = 1.0 / 60.0;
constexpr int DefaultScreenshotFrames = 60;
constexpr double LongestFrame = 0.1;  // a stall (debugger, drag) must not fling the world ahead

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindowed(platform::Engine& engine, const WindowOptions& options) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.title = options.title;
    config.vsync = options.vsync;
    config.hidden = options.hidden;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(config, &error);
    if (!window) {
        platform::Log::Error("no display: {}", error);
        return 1;
    }
    platform::Log::Info("window {}x{} on {}, {}", options.width, options.height, window->rendererName(),
                        window->samples() > 0 ? std::to_string(window->samples()) + "x multisampling"
                                              : std::string("no multisampling"));

    Renderer renderer;
    if (!renderer.Init(&error)) {
        platform::Log::Error("the renderer cannot start: {}", error);
        return 1;
    }
    WidgetDrawer widgets;
    if (!widgets.Init(&error)) platform::Log::Warn("no UI drawing: {}", error);

    // A screenshot run is reproducible: fixed steps, no pacing, no pause from focus changes.
    const bool capture = !options.screenshot.empty();
    const bool deterministic = capture;
    const int frames = capture && options.frames <= 0 ? DefaultScreenshotFrames : options.frames;
    const double target = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;

    bool wasPaused = false;
    int frame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    int exitCode = 0;
    for (;;) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        double dt = deterministic ? FixedFrame : std::clamp(Seconds(last, frameStart), 0.0, LongestFrame);
        last = frameStart;

        platform::Input& input = engine.input();
        window->PollEvents(input);
        if (window->quitRequested() || (options.shouldStop && options.shouldStop())) break;
        if (!deterministic && window->paused() != wasPaused) {
            wasPaused = window->paused();
            engine.SendApplicationPause(wasPaused);
        }
        if (options.beforeTick) options.beforeTick(engine);
        engine.Tick(dt);
        ++frame;
        bool typing = false;
        for (const platform::InputField* field : engine.FindObjectsOfType<platform::InputField>())
            typing = typing || field->isFocused();
        window->SetTextEntry(typing);

        const bool lastFrame = frames > 0 && frame >= frames;
        if (!window->minimized() || capture) {
            const glm::vec2 screen = glm::vec2(window->size());
            const glm::ivec2 drawable = window->drawableSize();
            renderer.Render(engine, screen, drawable);
            widgets.Draw(engine, renderer.view(), screen, drawable, static_cast<float>(dt));
            if (capture && lastFrame) {
                Screenshot shot = Screenshot::Capture(drawable);
                if (!shot.WritePng(options.screenshot, &error)) {
                    platform::Log::Error("screenshot: {}", error);
                    exitCode = 2;
                } else {
                    platform::Log::Info("screenshot written to {}", options.screenshot);
                }
            }
            window->Swap();
        }
        if (lastFrame) break;

        if (!deterministic && target > 0.0) {
            double spent = Seconds(frameStart, SDL_GetPerformanceCounter());
            // Sleep in whole milliseconds, leaving the last one to the next frame's measure.
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    return exitCode;
}

}  // namespace driftwood::render
