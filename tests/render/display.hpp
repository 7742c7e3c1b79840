// Helpers for tests that need a GL window: choose a video driver that works with no
// display, and skip (not fail) where no window can be opened at all.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "render/window.hpp"

namespace driftwood::render::testing {

// With no X or Wayland display, SDL's offscreen driver renders through EGL (Mesa llvmpipe):
// the window tests need no Xvfb, and that has proved the steadier way (no server to start,
// no focus games). Under xvfb-run -a -s "-screen 0 1280x720x24" (DISPLAY set) they use X11
// as the game does, and pass the same.
inline void ChooseVideoDriver() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline std::unique_ptr<Window> OpenTestWindow(std::string* error, int width = 540, int height = 960) {
    ChooseVideoDriver();
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    return Window::Open(config, error);
}

}  // namespace driftwood::render::testing

// Opens `var` or skips the test with the reason.
#define DRIFTWOOD_OPEN_WINDOW_OR_SKIP(var, ...)                                          \
    std::string var##Error;                                                              \
    auto var = ::driftwood::render::testing::OpenTestWindow(&var##Error, ##__VA_ARGS__); \
    if (!var) GTEST_SKIP() << "no window can be opened here: " << var##Error
