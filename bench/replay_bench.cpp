// What recording costs a frame: a headless raft frame under the autopilot with and without a
// recorder around it, and the world hash the recording takes once a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/command_line.hpp"
#include "app/runtime.hpp"
#include "platform/log/log.hpp"
#include "platform/replay/frame_tap.hpp"
#include "platform/replay/world_hash.hpp"

namespace {

using namespace driftwood;
namespace fs = std::filesystem;

constexpr double kReplayBenchFrame = 1.0 / 60.0;

// A minute of autoplay on a first run, then the measured frames; the recorder (if any) sees all.
void BM_RecordedFrame(benchmark::State& state) {
    platform::Log::SetLevel(platform::LogLevel::Warn);
    const bool record = state.range(0) != 0;
    // The process id and the -r or -n suffix give each process and each argument its own
    // directory. It is emptied before the run, so the game starts with no save from an earlier
    // one.
    const fs::path dir = fs::temp_directory_path() /
                         ("driftwood-replay-bench-" + std::to_string(getpid()) + (record ? "-r" : "-n"));
    fs::remove_all(dir);
    {
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.dataDir = dir;
        app::Runtime runtime(options);
        // Asked for before Start, so the warm-up frames are recorded along with the measured ones.
        if (record) runtime.RecordInto(dir / "run.drec", true);
        if (!runtime.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        platform::Engine& engine = runtime.engine();
        platform::replay::FrameTap* tap = runtime.tap();
        // One frame as both variants run it. The tick takes its dt from the step that was handed
        // to the tap. With a null tap the two calls drop out and a bare tick remains, so the gap
        // between Arg(1) and Arg(0) is what recording adds.
        auto frame = [&] {
            platform::replay::FrameStep step{kReplayBenchFrame, false};
            if (tap) tap->BeforeTick(engine, step);
            engine.Tick(step.dt);
            if (tap) tap->AfterTick(engine);
        };
        // 3600 frames of 1/60 s are the 60 simulated seconds of warm-up; they run before the state
        // loop and so stay out of the timing.
        for (int i = 0; i < 3600; ++i) frame();
        for (auto _ : state) frame();
        // Shutdown and the end of this block both come before remove_all, so the runtime is gone
        // by the time its directory is deleted.
        runtime.Shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WorldHash(benchmark::State& state) {
    platform::Log::SetLevel(platform::LogLevel::Warn);
    const fs::path dir = fs::temp_directory_path() / ("driftwood-hash-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.dataDir = dir;
        app::Runtime runtime(options);
        if (!runtime.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        for (int i = 0; i < 3600; ++i) runtime.engine().Tick(kReplayBenchFrame);
        // Nothing ticks inside this loop, so each iteration hashes the world as the warm-up left
        // it. DoNotOptimize keeps the otherwise unused result from being discarded.
        for (auto _ : state) benchmark::DoNotOptimize(platform::replay::WorldHash(runtime.engine()));
        state.counters["objects"] = static_cast<double>(runtime.engine().ObjectCount());
        runtime.Shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_WorldHash)->Unit(benchmark::kMicrosecond);

}  // namespace
