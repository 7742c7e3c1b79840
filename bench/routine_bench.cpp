// Per-frame cost of routines: resuming N routines that wait a frame, and N that wait on time
// (checked but not due), per routine.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"

namespace {

using namespace driftwood::platform;

struct Host : Component {};

Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

Routine Sleeper() {
    for (;;) co_await Wait(1000.0);
}

void RunRoutines(benchmark::State& state, Routine (*make)()) {
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) host.StartRoutine(make());
    for (auto _ : state) engine.Tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RoutineResumeEachFrame(benchmark::State& state) {
    RunRoutines(state, EveryFrame);
}
void BM_RoutineWaitingCheck(benchmark::State& state) {
    RunRoutines(state, Sleeper);
}

}  // namespace

BENCHMARK(BM_RoutineResumeEachFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutineWaitingCheck)->Arg(100)->Arg(1000)->Arg(10000);
