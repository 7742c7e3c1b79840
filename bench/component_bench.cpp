// Per-frame cost of component hooks (Update/FixedUpdate/LateUpdate) per object, and of
// creating and destroying objects through the deferred destruction step.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"

namespace {

using namespace driftwood::platform;

// Times Engine::Tick over n objects that each carry a Spinner, whose Update adds the frame's delta
// to an angle that LateUpdate then writes to the transform. One benchmark keeps its objects for
// the whole run; the other makes and destroys a batch inside each iteration.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += static_cast<float>(engine().time().deltaTime); }
    void LateUpdate() override { transform().SetLocalEulerDegrees({0, angle, 0}); }
};

void BM_ComponentUpdate(benchmark::State& state) {
    Engine engine;
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
    // Untimed, so any first-frame work on the new components stays out of the loop.
    engine.Tick(1.0 / 60.0);
    for (auto _ : state) engine.Tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_CreateAndDestroy(benchmark::State& state) {
    Engine engine;
    const auto n = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < n; ++i) {
            GameObject& o = engine.CreateObject("item");
            o.AddComponent<Spinner>();
            engine.Destroy(&o);
        }
        // Timed on purpose: Destroy is deferred, and this tick carries it out before the next
        // batch is made.
        engine.Tick(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_ComponentUpdate)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CreateAndDestroy)->Arg(100)->Arg(1000);
