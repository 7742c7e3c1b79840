// Drawing one frame of a fresh raft and of a raft the autopilot played for two hours, in a hidden
// 540x960 window: the process's CPU time per frame (a software driver's rasteriser threads
// included), and what the renderer submitted. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/driftwood_bench --benchmark_filter=RaftFrame
// (or SDL_VIDEODRIVER=offscreen). Multisampling is held where the argument puts it.
#include <benchmark/benchmark.h>

#ifdef DRIFTWOOD_HAS_WINDOW
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/command_line.hpp"
#include "app/runtime.hpp"
#include "platform/log/log.hpp"
#include "render/renderer.hpp"
#include "render/window_app.hpp"

namespace {

using namespace driftwood;
namespace fs = std::filesystem;

constexpr double kRenderBenchFrame = 1.0 / 60.0;
constexpr double kTwoHourSeconds = 7200.0;

app::Options RenderBenchOptions(const fs::path& dir, bool autoplay) {
    app::Options options;
    options.headless = true;  // a silent audio device; the drawing is the bench's own
    options.autoplay = autoplay;
    options.dataDir = dir;
    return options;
}

// The two-hour save, played once per process.
const fs::path& TwoHourSave() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("driftwood-render-bench-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        app::Runtime runtime(RenderBenchOptions(d, true));
        if (!runtime.Start()) return d;
        for (double t = 0; t < kTwoHourSeconds; t += kRenderBenchFrame)
            runtime.engine().Tick(kRenderBenchFrame);
        runtime.Shutdown();
        return d;
    }();
    return dir;
}

void BM_RaftFrame(benchmark::State& state) {
    const bool late = state.range(0) != 0;
    const int samples = static_cast<int>(state.range(1));
    platform::Log::SetLevel(platform::LogLevel::Warn);
    const fs::path dir = fs::temp_directory_path() / ("driftwood-render-bench-run-" +
                                                      std::to_string(getpid()) + (late ? "-late" : "-fresh"));
    fs::remove_all(dir);
    if (late) fs::copy(TwoHourSave(), dir, fs::copy_options::recursive);
    {
        app::Runtime runtime(RenderBenchOptions(dir, false));
        if (!runtime.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        render::WindowOptions window;
        window.hidden = true;
        window.targetFps = 0;
        window.pace = false;
        window.samples = samples;
        window.adaptSamples = false;
        std::string error;
        std::unique_ptr<render::WindowLoop> loop = render::WindowLoop::Prepare(window, &error);
        if (!loop) {
            state.SkipWithError(("no window: " + error).c_str());
            runtime.Shutdown();
            return;
        }
        loop->Start(runtime.engine());
        // The shaders are compiled by the first draws, the multisampled target made on the second frame.
        for (int i = 0; i < 60; ++i) loop->Step();
        for (auto _ : state) loop->Step();
        const render::RenderStats stats = loop->renderStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["shapes"] = stats.objects;
        state.counters["objects"] = static_cast<double>(runtime.engine().ObjectCount());
        state.counters["samples"] = loop->samples();
        loop.reset();
        runtime.Shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RaftFrame)
    ->ArgNames({"late", "samples"})
    ->ArgsProduct({{0, 1}, {0, 4}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif
