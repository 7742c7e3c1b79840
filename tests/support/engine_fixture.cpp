// The shared headless test fixture.
#include "support/engine_fixture.hpp"

namespace driftwood::testing {

// Builds a repeatable engine for each test and moves its time only when asked, in fixed frames.
// The preferences and signals outlive a rebuild, while the app services, engine and analytics are
// made anew, which is what lets a test check what survives a restart.
EngineFixture::EngineFixture() {
    MakeEngine();
}

EngineFixture::~EngineFixture() {
    if (_engine) _engine->DestroyAllObjects();
}

void EngineFixture::MakeEngine() {
    if (_engine) _engine->DestroyAllObjects();
    // The old engine goes before the app services are replaced, because it holds a pointer to
    // them.
    _engine.reset();
    _app = std::make_unique<platform::AppServices>(_prefs);
    // The device identifier lands in the store: a fixed source keeps saved stores comparable.
    _app->SetEntropySource([n = std::uint64_t{0x5eed}]() mutable {
        return n = n * 6364136223846793005ull + 1442695040888963407ull;
    });
    _app->SetLauncher([this](const std::vector<std::string>& argv) {
        _launched.push_back(argv);
        return true;
    });
    platform::EngineServices services;
    services.prefs = &_prefs;
    services.signals = &_signals;
    services.app = _app.get();
    platform::EngineConfig config;
    config.seed = 12345;
    config.headless = true;
    _engine = std::make_unique<platform::Engine>(config, services);
    _analytics =
        std::make_unique<platform::AnalyticsReporter>([e = _engine.get()] { return e->time().time; });
    // The reporter reads the engine's clock, so it can be handed over only once the engine exists.
    _engine->services().analytics = _analytics.get();
}

void EngineFixture::RestartEngine() {
    MakeEngine();
}

void EngineFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Tick(kFrame);
}

void EngineFixture::RunFor(double gameSeconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra tick.
    const double end = _engine->time().time + gameSeconds - 1e-9;
    // With time scale 0 game time stands still: cap by frames so the test ends.
    const auto maxFrames = static_cast<long>(gameSeconds / kFrame) + 2;
    for (long i = 0; i < maxFrames * 1000 && _engine->time().time < end; ++i) _engine->Tick(kFrame);
}

bool EngineFixture::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    const auto maxFrames = static_cast<long>(timeoutSeconds / kFrame) + 1;
    for (long i = 0; i < maxFrames; ++i) {
        // Checked before each tick, so a condition that already holds costs no time.
        if (predicate()) return true;
        _engine->Tick(kFrame);
    }
    return predicate();
}

}  // namespace driftwood::testing
