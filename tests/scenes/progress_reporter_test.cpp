// The raft's lines for the balance report, under the autopilot: where the run starts in the saved
// game's time; a "gold" line each game minute whose held gold is what was earned less what was
// spent; one line per building, hire, workshop level and tutorial step that matches the world;
// what gold can buy; store income from the stores; and after a restart nothing the save already
// held is reported again.
#include "scenes/raft/progress_reporter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autopilot/autoplay_settings.hpp"
#include "core/data_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/content/content.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

class ProgressReporterTest : public EngineFixture {
  protected:
    ProgressReporterTest() : content(&signals()) {
        loaded = content.LoadDirectory(platform::Content::DefaultDirectory());
        StartRaft();
    }
    ~ProgressReporterTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    void StartRaft() {
        engine().services().content = &content;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
        ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    }

    core::DataManager& world() { return *game::GameManager::Instance->dataManager; }

    std::vector<platform::AnalyticsEvent> Lines(const std::string& event) {
        std::vector<platform::AnalyticsEvent> out;
        for (const auto& record : analytics().Records())
            if (record.name == event) out.push_back(record);
        return out;
    }

    std::set<int> BuildingSlots() {
        std::set<int> slots;
        for (const auto& r : world().store.list) slots.insert(r->slotID);
        for (const auto& r : world().hr.list) slots.insert(r->slotID);
        for (const auto& r : world().factory.list) slots.insert(r->slotID);
        for (const auto& r : world().weaponGenerator.list) slots.insert(r->slotID);
        for (const auto& r : world().battleTrigger.list) slots.insert(r->slotID);
        return slots;
    }

    platform::Content content;
    bool loaded = false;
};

TEST_F(ProgressReporterTest, LinesFollowTheWorldAndARestartRepeatsNone) {
    ASSERT_TRUE(loaded) << ::testing::PrintToString(content.Errors());
    // An unlock point asking for gold is something gold buys, for what is left to pay.
    const core::UnlockPointData* point = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& open : world().unlockPoint.list)
                if (open && !open->rewarded && open->paidAmount < open->unlockGoldAmount) point = open.get();
            return point != nullptr;
        },
        60.0));
    const auto* reporter = engine().FindObjectOfType<scenes::ProgressReporter>();
    ASSERT_NE(reporter, nullptr);
    const auto sale = reporter->WhatGoldBuys();
    EXPECT_GE(sale.count, 1);
    EXPECT_LE(sale.cheapest, point->unlockGoldAmount - point->paidAmount);

    // The line of the second minute, checked against the purse in the frame it is written.
    ASSERT_TRUE(RunUntil([&] { return Lines("gold").size() == 2; }, 180.0));
    ASSERT_EQ(Lines("session").size(), 1u);
    EXPECT_LT(Lines("session")[0].params["played"].get<double>(), 0.1) << "a first run";
    EXPECT_EQ(Lines("gold").back().params["held"].get<int>(), world().playerGoldAmount.Value());
    RunFor(480.0);

    const auto gold = Lines("gold");
    ASSERT_GE(gold.size(), 9u);
    long long spentSoFar = 0;
    for (std::size_t i = 0; i < gold.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::Json& p = gold[i].params;
        EXPECT_NEAR(gold[i].time, 60.0 * static_cast<double>(i + 1), 0.05);
        // A first run starts with an empty purse.
        EXPECT_EQ(p["held"].get<long long>(), p["earned"].get<long long>() - p["spent"].get<long long>());
        EXPECT_GE(p["spent"].get<long long>(), spentSoFar);
        EXPECT_EQ(p.contains("cheapest"), p["buyable"].get<int>() > 0);
        spentSoFar = p["spent"].get<long long>();
    }
    EXPECT_GT(spentSoFar, 0) << "nine minutes of play buy something";

    std::set<int> reported;
    for (const auto& line : Lines("building"))
        EXPECT_TRUE(reported.insert(line.params["slot"].get<int>()).second);
    EXPECT_EQ(reported, BuildingSlots());

    const auto hires = Lines("hire");
    ASSERT_FALSE(hires.empty());
    EXPECT_EQ(hires.back().params["crew"].get<std::size_t>(), world().crew.list.size());

    std::map<int, int> levels;
    for (const auto& line : Lines("workshop_level"))
        levels[line.params["slot"].get<int>()] = line.params["level"].get<int>();
    for (const auto& r : world().weaponGenerator.list)
        if (r->level > 0) {
            EXPECT_EQ(levels[r->slotID], r->level) << "workshop on slot " << r->slotID;
        }

    const auto steps = Lines("tutorial_step");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().params["step"].get<int>(), world().playerLevel.Value());

    int income = 0;
    std::set<int> stores;
    for (const auto& r : world().store.list) stores.insert(r->slotID);
    for (const auto& line : Lines("store_income")) {
        income += line.params["gold"].get<int>();
        EXPECT_TRUE(stores.count(line.params["slot"].get<int>())) << line.params.dump();
    }
    EXPECT_GT(income, 0);

    // A restart loads what was built: nothing of it is new.
    const std::set<int> built = BuildingSlots();
    const std::size_t crew = world().crew.list.size();
    const int step = world().playerLevel.Value();
    const double played = world().GameSeconds();
    game::GameManager::Instance->Save();
    RestartEngine();
    StartRaft();
    RunFor(5.0);
    ASSERT_EQ(Lines("session").size(), 1u);
    EXPECT_NEAR(Lines("session")[0].params["played"].get<double>(), played, 0.1);
    for (const auto& line : Lines("building")) EXPECT_FALSE(built.count(line.params["slot"].get<int>()));
    for (const auto& line : Lines("hire")) EXPECT_GT(line.params["crew"].get<std::size_t>(), crew);
    for (const auto& line : Lines("tutorial_step")) EXPECT_GT(line.params["step"].get<int>(), step);
    EXPECT_TRUE(Lines("chapter").empty());
}

}  // namespace
}  // namespace driftwood::testing
