// A first run of the raft game under the autopilot, on the headless loop with the shipped
// designer values: the deck coins, the fish factory, the store and its first clients, up to the
// tutorial placing the crew hiring point, each within the pacing the game design asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "autopilot/auto_pilot.hpp"
#include "autopilot/autoplay_settings.hpp"
#include "autopilot/raft_pilot.hpp"
#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "core/unlock_item_keys.hpp"
#include "game/game_manager.hpp"
#include "platform/content/content.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/signals/subscription.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

constexpr double kNever = -1.0;
// The saved world when the crew hiring point appears (the same in debug and optimised builds).
constexpr std::uint64_t kWorldHash = 0xabb9c635e1cfd91full;

// FNV-1a over every saved key and value, in key order; "saveInfo" holds the wall clock, so it is left out.
std::uint64_t HashOf(const platform::MemoryPrefsStore& store) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    for (const auto& [key, value] : store.Values()) {
        if (key == "saveInfo") continue;
        add(key);
        add(std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                               : std::get<std::string>(value));
    }
    return hash;
}

class RaftPlayThroughTest : public EngineFixture {
  protected:
    RaftPlayThroughTest() : content(&signals()) {
        loaded = content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
    }
    ~RaftPlayThroughTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    core::DataManager& world() { return *game::GameManager::Instance->dataManager; }

    bool Reported(const std::string& event) {
        const auto events = analytics().Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    bool HrPointPlaced() {
        if (!world().hr.list.empty()) return true;
        for (const auto& point : world().unlockPoint.list)
            if (point && point->unlockItemKey == core::UnlockItemKeys::CrewHR) return true;
        return false;
    }

    platform::Content content;
    bool loaded = false;
};

// Each moment is stamped with the game time at which it was first seen.
struct Moments {
    double fishPoint = kNever, fishFactory = kNever, store = kNever, firstServed = kNever, hrPoint = kNever;
};

TEST_F(RaftPlayThroughTest, TheAutopilotReachesTheCrewHiringPointWithinThePacing) {
    ASSERT_TRUE(loaded) << ::testing::PrintToString(content.Errors());
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFrames(1);
    ASSERT_NE(game::GameManager::Instance, nullptr);
    auto* pilot = dynamic_cast<autopilot::RaftPilot*>(autopilot::AutoPilot::Ensure(engine()).activePilot());
    ASSERT_NE(pilot, nullptr) << "the raft scene with autoplay plays through the raft pilot";

    int ordersCompleted = 0;
    platform::Subscription served =
        signals().Get<platform::SignalChannel>(core::ChannelNames::OrderCompleteEvent).Register([&] {
            ++ordersCompleted;
        });

    Moments at;
    auto stamp = [&](double& moment, bool reached) {
        if (moment == kNever && reached) moment = engine().time().time;
    };
    const bool reached = RunUntil(
        [&] {
            stamp(at.fishPoint, Reported("unlock_fish"));
            stamp(at.fishFactory, !world().factory.list.empty());
            stamp(at.store, !world().store.list.empty());
            stamp(at.firstServed, ordersCompleted > 0);
            stamp(at.hrPoint, HrPointPlaced());
            return at.hrPoint != kNever && at.firstServed != kNever;
        },
        240.0);
    const std::string moments =
        "fish point " + std::to_string(at.fishPoint) + " s, fish factory " + std::to_string(at.fishFactory) +
        " s, store " + std::to_string(at.store) + " s, first client served " +
        std::to_string(at.firstServed) + " s, hiring point " + std::to_string(at.hrPoint) + " s; gold " +
        std::to_string(world().playerGoldAmount.Value()) + ", tutorial step " +
        std::to_string(world().playerLevel.Value()) + "; the pilot was going to the " +
        autopilot::RaftPilot::GoalName(pilot->goal());
    ASSERT_TRUE(reached) << moments;

    // The pacing targets, from the first touch (the run's start).
    EXPECT_LE(at.fishPoint, 15.0) << moments;
    EXPECT_LE(std::max(at.store, at.firstServed), 90.0) << moments;
    EXPECT_LE(at.hrPoint, 180.0) << moments;
    EXPECT_GE(world().playerLevel.Value(), 3) << moments;

    // The tutorial's order, as reported.
    const auto events = analytics().Events();
    std::vector<std::string> unlocks;
    std::copy_if(events.begin(), events.end(), std::back_inserter(unlocks),
                 [](const std::string& e) { return e.rfind("unlock_", 0) == 0; });
    EXPECT_EQ(unlocks, (std::vector<std::string>{"unlock_fish", "unlock_store", "unlock_hr"}));

    // What was built stands where the tutorial put it.
    ASSERT_EQ(world().factory.list.size(), 1u);
    EXPECT_EQ(world().factory.list[0]->key, core::UnlockItemKeys::FishFactory);
    EXPECT_EQ(world().factory.list[0]->slotID, world().unlockPointHolder.fishFactory.data->slotID);
    ASSERT_EQ(world().store.list.size(), 1u);
    EXPECT_EQ(world().store.list[0]->slotID, world().unlockPointHolder.store.data->slotID);
    EXPECT_GE(ordersCompleted, 1);
    EXPECT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());

    // The whole saved world at that moment: a change of behaviour anywhere on the way (a designer
    // value, a trigger's size, the pilot's choices) shows here. When the change is meant, pin the
    // value the failure prints.
    game::GameManager::Instance->Save();
    EXPECT_EQ(HashOf(prefs()), kWorldHash)
        << "saved world hash is now 0x" << std::hex << HashOf(prefs()) << "ull";
}

}  // namespace
}  // namespace driftwood::testing
