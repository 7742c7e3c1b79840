// Stack costs per item on a stack of N: taking an item off one stack and landing it on
// another (the take re-places the N items left behind), one flight step for N items in the
// air, and building N landed items from a saved record.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/item_types.hpp"
#include "core/stack_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/item_templates.hpp"
#include "stacks/stack_controller.hpp"

namespace {

using namespace driftwood;
using platform::Engine;
using stacks::StackController;
using stacks::StackItem;

constexpr double kFrame = 1.0 / 60.0;

// The engine owns the object behind the returned reference, so the engine must outlive it.
// moveDuration picks the case under test: 0 lets an item land at the next AdvanceFlights, while a
// huge value keeps it in the air.
StackController& MakeStack(Engine& engine, const char* name, int limit, float moveDuration) {
    StackController& stack = engine.CreateObject(name).AddComponent<StackController>();
    stacks::StackSettings settings;
    settings.itemLimit = limit;
    settings.moveDuration = moveDuration;
    settings.shouldScaleTheAddedItem = false;
    settings.groundSize = {3, 3};
    stack.Configure(settings);
    return stack;
}

StackItem& MakeItem(Engine& engine, const char* type) {
    StackItem& item = engine.CreateObject(type).AddComponent<StackItem>();
    item.data->type = type;
    return item;
}

// The same `count` items shuttle between two stacks, one per iteration, so nothing is created
// while timing. Each stack's limit is `count`, enough to hold them all. Items processed is
// therefore the iteration count, not iterations times `count`.
void BM_StackTakeAndLand(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    StackController* from = &MakeStack(engine, "A", count, 0.0f);
    StackController* to = &MakeStack(engine, "B", count, 0.0f);
    for (int i = 0; i < count; ++i)
        from->AddItem(&MakeItem(engine, i % 2 ? core::ItemTypes::Wood : core::ItemTypes::Fish));
    from->AdvanceFlights();
    for (auto _ : state) {
        // Once the source has run dry the roles swap and the items travel back. With 8 items that
        // happens every 8 iterations.
        if (from->LandedCount() == 0) std::swap(from, to);
        StackItem* item = from->TakeLastItem(core::ItemTypes::Wood);
        // No Wood left gives null, and the untyped take then picks up the Fish. With 8 items, a
        // pass is four Wood takes followed by four that need this second call.
        if (item == nullptr) item = from->TakeLastItem();
        to->AddItem(item);
        to->AdvanceFlights();  // zero-second flight: lands now
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StackTakeAndLand)->Arg(8)->Arg(64)->Arg(512);

// Taking every landed item off the end of a stack of N, one by one.
void BM_StackDrain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    StackController& stack = MakeStack(engine, "Stack", count, 0.0f);
    // Keeps the pointers, because draining only takes items off the stack; the same objects are
    // put back for the next round.
    std::vector<StackItem*> items;
    for (int i = 0; i < count; ++i) items.push_back(&MakeItem(engine, core::ItemTypes::Wood));
    for (auto _ : state) {
        state.PauseTiming();
        for (StackItem* item : items) stack.AddItem(item);
        // Lands the whole batch before timing resumes, so the timed loop starts from `count`
        // landed items.
        stack.AdvanceFlights();
        state.ResumeTiming();
        // The null that an empty stack returns is what ends this loop.
        while (stack.TakeLastItem() != nullptr) {
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StackDrain)->Arg(8)->Arg(64)->Arg(512);

void BM_StackFlightStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    StackController& stack = MakeStack(engine, "Stack", count, 1e9f);  // never lands
    // Every item is added before timing starts and stays in flight, so each iteration steps the
    // same `count` flights.
    for (int i = 0; i < count; ++i) stack.AddItem(&MakeItem(engine, core::ItemTypes::Gold));
    for (auto _ : state) stack.AdvanceFlights();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StackFlightStep)->Arg(8)->Arg(64)->Arg(512);

void BM_StackInitFromRecord(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    // Both sets of templates go into the engine's resources before the first Init, which builds
    // its items from the records.
    scenes::RegisterItemTemplates(engine.resources());
    scenes::RegisterBareItemTemplates(engine.resources());
    StackController& stack = MakeStack(engine, "Stack", count, 0.3f);
    core::StackData data;
    for (int i = 0; i < count; ++i) core::AddRecord(data.itemData).type = core::ItemTypes::Gold;
    for (auto _ : state) {
        stack.Init(data);
        // Only Init is timed. The untimed part restores the starting state for the next round.
        state.PauseTiming();
        stack.Clear();
        // Adds `count` fresh records, relying on Clear to have emptied `data`. If old records
        // stayed, the second Init at 8 would build 16 items and the per-item figure would be
        // wrong.
        for (int i = 0; i < count; ++i) core::AddRecord(data.itemData).type = core::ItemTypes::Gold;
        engine.Tick(kFrame);  // carries out the destruction
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StackInitFromRecord)->Arg(8)->Arg(64)->Arg(512);

}  // namespace
