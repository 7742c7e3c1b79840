// RunWindowed: the windowed main loop — input, engine tick, 3D frame, UI, swap — paced to
// 60 frames a second, with an optional screenshot after a number of frames.
#pragma once
#include <functional>
#include <string>

namespace driftwood::platform {
class Engine;
}

namespace driftwood::render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Driftwood";
    bool vsync = false;
    int targetFps = 60;  // 0: as fast as possible
    bool hidden = false;
    // With a screenshot: render `frames` frames (60 when unset) at a fixed 1/60 s step,
    // write the PNG after the last, return. With only `frames`: stop after that many frames.
    std::string screenshot;
    int frames = 0;
    // Runs after the input is read and before each tick (the autopilot steers here).
    std::function<void(platform::Engine&)> beforeTick;
    // Asked once per frame; true ends the loop (the game asked to quit).
    std::function<bool()> shouldStop;
};

// Exit code: 0 when the run ended normally, 1 when no window could be opened, 2 when the
// screenshot could not be written. Problems are written to the log.
int RunWindowed(platform::Engine& engine, const WindowOptions& options);

}  // namespace driftwood::render
