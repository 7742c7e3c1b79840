// Physics costs per collider: a fixed step with trigger tracking over a busy raft, and
// sphere-overlap queries, at 100 and 1000 colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace {

using namespace driftwood::platform;

// A square deck of side ~sqrt(n) * 2: one collider in five a static trigger pad, the rest
// walking characters (a dynamic body with a solid circle).
struct Deck {
    explicit Deck(int colliders) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(colliders))));
        for (int i = 0; i < colliders; ++i) {
            const glm::vec3 at(2.0f * static_cast<float>(i % side), 0.0f,
                               2.0f * static_cast<float>(i / side));
            GameObject& o = engine.CreateObject("c");
            o.transform().SetPosition(at);
            if (i % 5 == 0) {
                o.AddComponent<BoxCollider>(glm::vec3(1.5f, 1.0f, 1.5f), true);
            } else {
                o.tag = "Player";
                walkers.push_back(&o.AddComponent<Rigidbody>());
                o.AddComponent<SphereCollider>(0.4f);
            }
        }
    }
    // Everyone turns a little each step, so bodies keep crossing pads.
    void Steer(int step) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
            walkers[i]->SetVelocity({3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)});
        }
    }
    Engine engine;
    std::vector<Rigidbody*> walkers;
};

void BM_PhysicsStepWithTriggers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Deck deck(n);
    int step = 0;
    for (auto _ : state) {
        deck.Steer(step++);
        deck.engine.physics().Step(0.02);
        deck.engine.physics().DispatchTriggers();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["overlaps"] = static_cast<double>(deck.engine.physics().TriggerOverlapCount());
}
BENCHMARK(BM_PhysicsStepWithTriggers)->Arg(100)->Arg(1000);

void BM_OverlapSphere(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Deck deck(n);
    deck.engine.physics().Step(0.02);
    const float extent = 2.0f * std::sqrt(static_cast<float>(n));
    std::vector<Collider*> found;
    std::size_t hits = 0;
    int i = 0;
    for (auto _ : state) {
        // A fighter's search: radius 3 around a point that wanders over the deck.
        const float t = static_cast<float>(i++);
        const glm::vec3 at(extent * (0.5f + 0.5f * std::sin(t * 0.37f)), 0.0f,
                           extent * (0.5f + 0.5f * std::cos(t * 0.23f)));
        deck.engine.physics().OverlapSphere(at, 3.0f, found);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["queries"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hitsPerQuery"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000);

}  // namespace
