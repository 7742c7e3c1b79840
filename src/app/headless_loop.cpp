// Headless loop and its summary line.
#include "app/headless_loop.hpp"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>

#include "app/runtime.hpp"
#include "platform/replay/frame_tap.hpp"
#include "platform/services/app_services.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::app {

namespace {
std::atomic<bool> g_interrupted{false};
// Only stores a flag, since little else may be done inside a signal handler; RunHeadless polls it
// between frames and then ends through its ordinary shutdown.
void OnSignal(int) {
    g_interrupted = true;
}
}  // namespace

bool Interrupted() {
    return g_interrupted.load();
}

void InstallInterruptHandler() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

// The peak is the process's over its whole life so far, not the run's alone.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

RunSummary RunHeadless(Runtime& runtime) {
    auto& engine = runtime.engine();
    const auto& options = runtime.options();
    const double frame = options.frameTime;
    // An advertisement holds game time at 0; cap the frames so a run always ends.
    // A replay runs as long as its recording; its frames are the recording's.
    platform::replay::FrameTap* tap = runtime.tap();
    // Null tap means a plain run. A tap that only records leaves this false, so a recorded run
    // still obeys the time limit.
    const bool replaying = tap && tap->plays();
    // (--seconds is bounded so that this count fits.)
    const bool timed = options.seconds >= 0 && !replaying;
    // Twenty times the frames the run should need, plus 100: 8 seconds at 0.25 a frame is 32
    // frames, so the cap is 740. Untimed runs get the largest count, in effect no cap.
    const auto maxFrames =
        timed ? static_cast<unsigned long long>(options.seconds / frame * 20) + 100 : ~0ull;
    const auto start = std::chrono::steady_clock::now();
    unsigned long long frames = 0;
    bool paused = false;
    while (!Interrupted() && frames < maxFrames) {
        // Frame times add up with rounding error; without the small allowance a sum a hair under
        // the limit would cost one extra tick.
        if (timed && engine.time().time + 1e-9 >= options.seconds) break;
        if (engine.services().app && engine.services().app->QuitRequested()) break;
        platform::replay::FrameStep step{frame, paused};
        if (tap && !tap->BeforeTick(engine, step)) break;
        // A pause that came and went between two frames leaves step.paused equal to the old value.
        // Taking pausedBetween first makes the next line see a change: false, then true between,
        // then false still sends the resume.
        if (step.pausedBetween) paused = *step.pausedBetween;
        if (step.paused != paused) engine.SendApplicationPause(paused = step.paused);
        engine.Tick(step.dt);
        ++frames;
        if (tap && !tap->AfterTick(engine)) break;
    }
    RunSummary s;
    s.frames = frames;
    // Read before Shutdown, which destroys the engine this reference points to.
    s.gameSeconds = engine.time().time;
    s.peakObjects = engine.PeakObjectCount();
    runtime.Shutdown();
    // Taken after Shutdown, so the time includes the scene's end and the wait for the last save.
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.peakRssMb = PeakRssMb();
    return s;
}

void WriteSummary(const RunSummary& s, std::ostream& out) {
    platform::Json j = platform::Json::object();
    j["frames"] = s.frames;
    j["game_seconds"] = std::round(s.gameSeconds * 1000.0) / 1000.0;
    j["wall_seconds"] = std::round(s.wallSeconds * 1000.0) / 1000.0;
    // Game seconds per real second, to one decimal: 60 played in 7 gives 8.6. A zero wall time
    // gives 0 rather than a division by zero.
    j["ratio"] = s.wallSeconds > 0 ? std::round(s.gameSeconds / s.wallSeconds * 10.0) / 10.0 : 0.0;
    j["peak_objects"] = s.peakObjects;
    j["peak_rss_mb"] = std::round(s.peakRssMb * 10.0) / 10.0;
    out << j.dump() << std::endl;
}

}  // namespace driftwood::app
