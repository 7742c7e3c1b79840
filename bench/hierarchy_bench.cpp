// What the seam charges per object as the world grows: one component under `depth` ancestors,
// and a whole world of a given size with the lookups a frame makes (the autopilot's panel
// checks, the renderer's walk over its meshes). Both should cost the same per object whatever
// the depth or the size.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/engine.hpp"

namespace {

using namespace driftwood::platform;

constexpr double kFrame = 1.0 / 60.0;

struct Mover : Component {
    glm::vec3 seen{0.0f};
    void Update() override {
        transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0.0f, 0.0f, 1e-4f));
        seen += transform().Position() + transform().Forward();
    }
};
struct Mesh : Component {};  // no per-frame hook, like a mesh renderer
struct Panel : Component {};
struct Watcher : Component {
    float sum = 0.0f;
    void LateUpdate() override {
        // The autopilot's per-frame checks and the renderer's walk.
        if (engine().FindObjectOfType<Panel>()) sum += 1.0f;
        for (const Mesh* m : engine().FindObjectsOfType<Mesh>()) sum += m->transform().Position().x;
    }
};

void BM_ComponentAtDepth(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    constexpr int kMovers = 1000;
    Engine engine;
    for (int i = 0; i < kMovers; ++i) {
        Transform* parent = nullptr;
        for (int d = 1; d < depth; ++d) parent = &engine.CreateObject("link", parent).transform();
        engine.CreateObject("mover", parent).AddComponent<Mover>();
    }
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kMovers);
}
BENCHMARK(BM_ComponentAtDepth)->ArgName("depth")->Arg(1)->Arg(4)->Arg(8);

// A raft-like world: buildings of a few levels, most objects static meshes, one in eight moving,
// one in ten switched off, and a handful of panels that are usually hidden.
void BM_WorldOfObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.CreateObject("pilot").AddComponent<Watcher>();
    int made = 1;
    while (made < objects) {
        GameObject& building = engine.CreateObject("building");
        ++made;
        for (int part = 0; part < 7 && made < objects; ++part, ++made) {
            GameObject& o = engine.CreateObject("part", &building.transform());
            o.AddComponent<Mesh>();
            if (made % 8 == 0) o.AddComponent<Mover>();
            if (made % 10 == 0) o.SetActive(false);
            if (made % 997 == 0) o.AddComponent<Panel>().gameObject().SetActive(false);
        }
    }
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_WorldOfObjects)->ArgName("objects")->Arg(440)->Arg(8000);

}  // namespace
