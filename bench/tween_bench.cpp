// Tween costs per tween: one frame's step over many running move tweens (some parented, as
// items on a stack are), and making then finishing short tweens, as item flights and coin
// pulses do every few frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/tweens/tween_runner.hpp"
#include "platform/tweens/tweens.hpp"

namespace {

using namespace driftwood::platform;

constexpr double kFrame = 1.0 / 60.0;

void BM_TweenStepMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    GameObject& stack = engine.CreateObject("stack");
    for (int i = 0; i < count; ++i) {
        // One in four under a parent, so world moves pay for the parent's matrix.
        Transform* parent = i % 4 == 0 ? &stack.transform() : nullptr;
        GameObject& item = engine.CreateObject("item", parent);
        Tweens::Move(item.transform(), {static_cast<float>(i), 2.0f, 1.0f}, 1.5f)
            .SetEase(Ease::OutCubic)
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine.Tick(kFrame);  // tweens first move on the frame after the one that made them
    for (auto _ : state) engine.tweens().Step(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["active"] = static_cast<double>(engine.tweens().ActiveCount());
}
BENCHMARK(BM_TweenStepMoves)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenStepValues(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    float sink = 0.0f;
    for (int i = 0; i < count; ++i)
        Tweens::Value(engine, 0.0f, 1.0f, 0.5f, [&sink](float v) { sink += v; }).SetLoops(-1);
    engine.Tick(kFrame);
    for (auto _ : state) engine.tweens().Step(kFrame, kFrame);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStepValues)->Arg(1000)->Arg(10000);

// Each round makes `count` scale tweens shorter than a frame and runs the frame that ends
// them: creation, indexing by object, completion and removal.
void BM_TweenMakeAndFinish(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> items;
    for (int i = 0; i < count; ++i) items.push_back(&engine.CreateObject("coin"));
    int completed = 0;
    for (auto _ : state) {
        for (GameObject* item : items)
            Tweens::Scale(item->transform(), 1.2f, 0.01f).OnComplete([&completed] { ++completed; });
        engine.Tick(kFrame);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenMakeAndFinish)->Arg(100)->Arg(1000);

}  // namespace
