// Time: the engine's clocks, read by the game; only the engine advances them.
#pragma once
#include <cstdint>

namespace driftwood::platform {

struct Time {
    double time = 0.0;               // game seconds, scaled
    double deltaTime = 0.0;          // this frame's scaled step (the fixed step inside FixedUpdate)
    double unscaledTime = 0.0;       // real seconds since start
    double unscaledDeltaTime = 0.0;  // this frame's real step
    double timeScale = 1.0;          // 0 freezes game time and every game-time wait
    double fixedDeltaTime = 0.02;
    double fixedTime = 0.0;
    std::uint64_t frameCount = 0;
};

}  // namespace driftwood::platform
