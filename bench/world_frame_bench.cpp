// One headless frame of a late-game raft, loaded from a save that the autopilot played for
// fifteen game minutes: with the autopilot playing on, and with nobody at the controls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/command_line.hpp"
#include "app/runtime.hpp"
#include "platform/log/log.hpp"

namespace {

using namespace driftwood;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPlayedSeconds = 900.0;

app::Options OptionsFor(const fs::path& dir, bool autoplay) {
    app::Options options;
    options.headless = true;
    options.autoplay = autoplay;
    options.dataDir = dir;
    options.noAds = false;
    return options;
}

// Plays once per process; every benchmark starts from a copy of the same save.
const fs::path& LateGameSave() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("driftwood-bench-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        app::Runtime runtime(OptionsFor(d, true));
        if (!runtime.Start()) return d;
        for (double t = 0; t < kPlayedSeconds; t += kFrame) runtime.engine().Tick(kFrame);
        runtime.Shutdown();
        return d;
    }();
    return dir;
}

void BM_LateGameFrame(benchmark::State& state) {
    const bool autoplay = state.range(0) != 0;
    const fs::path dir = LateGameSave().string() + (autoplay ? "-auto" : "-idle");
    fs::remove_all(dir);
    fs::copy(LateGameSave(), dir, fs::copy_options::recursive);
    {
        app::Runtime runtime(OptionsFor(dir, autoplay));
        if (!runtime.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        for (int i = 0; i < 120; ++i) runtime.engine().Tick(kFrame);
        for (auto _ : state) runtime.engine().Tick(kFrame);
        state.counters["objects"] = static_cast<double>(runtime.engine().ObjectCount());
        runtime.Shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LateGameFrame)->ArgName("autoplay")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
