// What one save costs the game's thread (the SQLite write runs on the writer thread), against the
// whole write done in place, and what the integrity check costs when the store opens.
//
// The world is a late-game one: two stores with full client queues, six factories with full output
// stacks, hiring platforms, eight crew with full bags, two workshops, a chapter map of five rafts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace {

using namespace driftwood;
namespace fs = std::filesystem;

void Fill(core::StackData& stack, int count, const char* type) {
    for (int i = 0; i < count; ++i) core::AddRecord(stack.itemData).type = type;
}

void MakeLateGame(core::DataManager& world) {
    world.SetInitialData();
    for (int s = 0; s < 2; ++s) {
        core::StoreData& store = core::AddRecord(world.store.list);
        store.slotID = s;
        for (int c = 0; c < 5; ++c) {
            core::ClientData& client = core::AddRecord(store.clients);
            Fill(client.stack, 6, core::ItemTypes::Fish);
            core::AddRecord(client.orderList).type = core::ItemTypes::Wood;
        }
    }
    for (int f = 0; f < 6; ++f) {
        core::FactoryData& factory = core::AddRecord(world.factory.list);
        factory.slotID = 2 + f;
        Fill(factory.stack, 30, core::ItemTypes::Metal);
    }
    for (int c = 0; c < 8; ++c)
        Fill(core::AddRecord(world.crew.list).crewData.bagStackData, 20, core::ItemTypes::Wood);
    for (int w = 0; w < 2; ++w) {
        core::WeaponGeneratorData& workshop = core::AddRecord(world.weaponGenerator.list);
        Fill(workshop.generatedItemStack, 10, core::ItemTypes::WeaponBox);
        Fill(core::AddRecord(workshop.receivedItemStacks), 10, core::ItemTypes::Metal);
    }
    for (int r = 0; r < 5; ++r)
        Fill(core::AddRecord(world.chapterStatus.enemyRaftData).treasure, 40, core::ItemTypes::Gold);
    Fill(world.groundGoldStack, 100, core::ItemTypes::Gold);
}

struct SaveBench {
    fs::path dir = fs::temp_directory_path() / ("driftwood-save-bench-" + std::to_string(getpid()));
    std::unique_ptr<platform::SqlitePrefsStore> store;
    platform::SignalRegistry signals;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<core::DataManager> world;

    explicit SaveBench(bool writerThread) {
        platform::Log::SetLevel(platform::LogLevel::Error);
        fs::remove_all(dir);
        platform::SqlitePrefsStore::OpenOptions options;
        options.writerThread = writerThread;
        store = platform::SqlitePrefsStore::Open(dir / "prefs.sqlite", options).store;
        platform::EngineServices services;
        services.prefs = store.get();
        services.signals = &signals;
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{}, services);
        world = std::make_unique<core::DataManager>(*engine);
        MakeLateGame(*world);
        world->SaveToPrefsStore();
        store->WaitForWrites();
    }
    ~SaveBench() {
        world.reset();
        engine.reset();
        store.reset();
        fs::remove_all(dir);
    }
};

// Each save changes the gold and one stack, as a few seconds of play would.
void RunSaves(benchmark::State& state, bool writerThread) {
    SaveBench bench(writerThread);
    int gold = 0;
    for (auto _ : state) {
        bench.world->playerGoldAmount.Set(++gold);
        bench.world->groundGoldStack.itemData[static_cast<std::size_t>(gold % 100)]->received = gold % 2 == 0;
        bench.world->SaveToPrefsStore();
    }
    // The loop's timing has ended: the writes still queued are waited for untimed.
    bench.store->WaitForWrites();
}

void BM_SaveOnTheGameThread(benchmark::State& state) {
    RunSaves(state, true);
}
BENCHMARK(BM_SaveOnTheGameThread)->Unit(benchmark::kMicrosecond);

void BM_SaveWrittenInPlace(benchmark::State& state) {
    RunSaves(state, false);
}
BENCHMARK(BM_SaveWrittenInPlace)->Unit(benchmark::kMicrosecond);

// Opening the late-game store, with and without PRAGMA quick_check.
void BM_OpenStore(benchmark::State& state) {
    fs::path path;
    {
        SaveBench bench(false);
        path = bench.dir.string() + "-open.sqlite";
        fs::copy_file(bench.dir / "prefs.sqlite", path, fs::copy_options::overwrite_existing);
    }
    platform::SqlitePrefsStore::OpenOptions options;
    options.checkIntegrity = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(platform::SqlitePrefsStore::Open(path, options));
    state.SetLabel(options.checkIntegrity ? "with quick_check" : "without");
    fs::remove(path);
}
BENCHMARK(BM_OpenStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
