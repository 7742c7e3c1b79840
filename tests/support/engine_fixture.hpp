// EngineFixture: a headless engine at 1/60 s frames with a fixed seed, an in-memory store,
// a fresh signals registry and in-memory analytics, for tests that tick time by hand.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/services/app_services.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/memory_prefs_store.hpp"

namespace driftwood::testing {

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture();
    ~EngineFixture() override;

    platform::Engine& engine() { return *_engine; }
    platform::MemoryPrefsStore& prefs() { return _prefs; }
    platform::SignalRegistry& signals() { return _signals; }
    platform::AnalyticsReporter& analytics() { return *_analytics; }
    platform::AppServices& app() { return *_app; }
    const std::vector<std::vector<std::string>>& launched() const { return _launched; }

    void RunFrames(int frames);
    void RunFor(double gameSeconds);
    // Ticks until the predicate holds (true) or `timeoutSeconds` of game time passed (false).
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    // Rebuilds the engine over the same store and registry, as a restart of the app would.
    void RestartEngine();

  private:
    void MakeEngine();
    platform::MemoryPrefsStore _prefs;
    platform::SignalRegistry _signals;
    std::unique_ptr<platform::AnalyticsReporter> _analytics;
    std::unique_ptr<platform::AppServices> _app;
    std::vector<std::vector<std::string>> _launched;
    std::unique_ptr<platform::Engine> _engine;
};

}  // namespace driftwood::testing
