// Contract checks: DW_CHECK's two endings, and shared values and channels made under names nobody
// declared.
// Debug builds stop at a broken contract (death tests); release builds log once per call site and
// take the soft path.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/log/check.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::testing {
namespace {

using platform::LogLevel;
using platform::ScopedLogCapture;
using platform::SignalRegistry;

// The checks match whole names exactly, so the tests use near misses: "playerGoldAmmount" has one
// letter more than the entry here and counts as undeclared.
constexpr std::array kNames = {"playerGoldAmount", "music"};
constexpr std::array kChannels = {"battleEndEvent"};

// One call site, called as often as the test wants.
bool CheckPositive(int value) {
    // DW_CHECK yields the condition as a bool, so a release build can branch on it. Both failing
    // calls in the release test come through this one expression, which makes them one call site.
    return DW_CHECK(value > 0, "value must be positive, got " + std::to_string(value));
}

#ifdef NDEBUG

TEST(ContractCheckTest, ABrokenContractLogsOncePerSiteAndTakesTheSoftPath) {
    ScopedLogCapture log(false);
    EXPECT_TRUE(CheckPositive(1));
    // No other test in this build breaks this contract, so the site's single log is still unspent
    // here.
    EXPECT_FALSE(CheckPositive(-1));
    EXPECT_FALSE(CheckPositive(-2));
    // The second failure still returns false but adds no entry, so the logged text keeps the first
    // value, -1, and not -2.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "declared_names_test.cpp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value must be positive, got -1"));
}

TEST(ContractCheckTest, AnUndeclaredSharedValueIsAnErrorButStillMade) {
    SignalRegistry signals;
    signals.DeclareSharedNames(kNames);
    ScopedLogCapture log(false);
    signals.GetSharedInt("playerGoldAmount");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    platform::SharedInt& typo = signals.GetSharedInt("playerGoldAmmount");
    // Find is compared by address: the reference handed back for the undeclared name is the
    // registry's own entry, not a throwaway.
    EXPECT_EQ(&typo, signals.FindSharedInt("playerGoldAmmount")) << "the soft path makes it as before";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"playerGoldAmmount\" is made but nobody declared it"));
}

TEST(ContractCheckTest, AnUndeclaredChannelIsAnErrorWhateverItsKind) {
    SignalRegistry signals;
    signals.DeclareChannelNames(kChannels);
    ScopedLogCapture log(false);
    platform::SignalChannel& end = signals.GetSignalChannel("battleEndEvent");
    signals.Get<platform::Channel<int>>("battleEndEvent");  // a name is declared for every kind
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The misspelt name gets a channel of its own, so whoever holds it never meets those using the
    // declared one.
    EXPECT_NE(&signals.GetSignalChannel("battleEndEvnt"), &end);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "channel \"battleEndEvnt\" is made but nobody declared it"));
    signals.Get<platform::Channel<float>>("battleStartEvent");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "channel \"battleStartEvent\""));
    // Shared names were not declared on this registry, so this adds no third error to the two
    // channel ones.
    signals.GetSharedInt("battleEndEvnt");  // channels' names say nothing of shared values
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

#else

TEST(ContractCheckDeathTest, ABrokenContractStopsWithFileLineAndMessage) {
    EXPECT_TRUE(CheckPositive(1));
    // The statement runs in a child process, so the stop ends only that child and the test goes
    // on. The line number is matched by a pattern, so moving the check doesn't break the test.
    EXPECT_DEATH(CheckPositive(-1),
                 "declared_names_test.cpp:[0-9]+: contract broken: value must be positive, got -1");
}

TEST(ContractCheckDeathTest, AnUndeclaredSharedValueStops) {
    SignalRegistry signals;
    signals.DeclareSharedNames(kNames);
    // Run in the test's own process: if a declared name stopped too, the whole test program would
    // end here.
    signals.GetSharedInt("playerGoldAmount");
    EXPECT_DEATH(signals.GetSharedInt("playerGoldAmmount"),
                 "\"playerGoldAmmount\" is made but nobody declared it");
}

TEST(ContractCheckDeathTest, AnUndeclaredChannelStops) {
    SignalRegistry signals;
    signals.DeclareChannelNames(kChannels);
    signals.GetSignalChannel("battleEndEvent");
    EXPECT_DEATH(signals.GetSignalChannel("battleEndEvnt"),
                 "\"battleEndEvnt\" is made but nobody declared it");
}

#endif

TEST(DeclaredNamesTest, ContentDeclaresItsOwnNamesAndUndeclaredRegistriesAcceptAny) {
    SignalRegistry signals;
    signals.DeclareSharedNames(kNames);
    // Content is given a pointer to the registry, so the registry is declared first and destroyed
    // last.
    platform::Content content(&signals);
    ScopedLogCapture log(false);
    ASSERT_TRUE(content.LoadText("world", R"({ "shared": { "crewHrSpawnInterval": { "type": "float" } } })"));
    // Looked up before the Get below, which would itself make a missing value and hide a failed
    // load. The name is absent from kNames, so its declaration can only have come from the
    // content.
    EXPECT_NE(signals.FindSharedFloat("crewHrSpawnInterval"), nullptr);
    signals.GetSharedFloat("crewHrSpawnInterval");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    SignalRegistry open;  // tests and tools: no names declared, any name goes
    open.GetSharedInt("anything");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace driftwood::testing
