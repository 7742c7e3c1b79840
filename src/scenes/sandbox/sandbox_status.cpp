// The sandbox's beat routine.
#include "scenes/sandbox/sandbox_status.hpp"

#include <cstdio>

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"
#include "platform/ui/text.hpp"
#include "scenes/sandbox/sandbox_pad.hpp"

namespace driftwood::scenes {

// Starts one endless coroutine: each pass counts a beat, recolours the beacon, rewrites the status
// text and then waits beatSeconds.
void SandboxStatus::Start() {
    StartRoutine(BeatProgress());
}

platform::Routine SandboxStatus::BeatProgress() {
    for (;;) {
        ++_beats;
        // Odd beats are bright, so the first beat (count 1) lights the beacon. Without a beacon
        // the count still advances.
        if (beacon)
            beacon->color =
                (_beats % 2) ? glm::vec4(1.0f, 0.85f, 0.2f, 1.0f) : glm::vec4(0.5f, 0.3f, 0.1f, 1.0f);
        if (text) {
            char line[96];
            std::snprintf(line, sizeof line, "Time %.0f s   Pad visits %d", engine().time().time,
                          pad ? pad->visits() : 0);
            text->text = line;
        }
        co_await platform::Wait(beatSeconds);
    }
}

}  // namespace driftwood::scenes
