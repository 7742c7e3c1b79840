// Shared set-up for the battle tests: the whole raft scene on the headless engine with the shipped
// designer values, advertisements off, and helpers to reach the battle's parts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_flow.hpp"
#include "battle/battle_map_controller.hpp"
#include "battle/combat/fighter_stats.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/chapter_status.hpp"
#include "core/data_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::battle::testing {

class RaftBattleFixture : public driftwood::testing::EngineFixture {
  protected:
    RaftBattleFixture() : content(&signals()) {
        EXPECT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()))
            << ::testing::PrintToString(content.Errors());
        engine().services().content = &content;
    }
    ~RaftBattleFixture() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    void LoadRaft() {
        scenes::SceneSettings settings;
        settings.noAds = true;
        scenes::RegisterScenes(engine(), settings);
        ASSERT_TRUE(engine().scenes().LoadScene("raft"));
        RunFrames(2);
        gm = game::GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        data = gm->dataManager.get();
        flow = gm->battleFlow.Get();
        ASSERT_NE(flow, nullptr);
        map = BattleMapController::Instance;
        ASSERT_NE(map, nullptr);
    }
    // The player's sample is drawn per device: the tests choose the map variant.
    void UseVariant(int sample) {
        map->sampleOverride = sample;
        map->ResolveSample();
        status().enemyRaftData.clear();
        map->SetEnemyInfos();
    }
    // As a restart of the app: the store and the registry stay, the scene is built again.
    void Restart() {
        engine().DestroyAllObjects();
        RestartEngine();
        engine().services().content = &content;
        LoadRaft();
    }

    core::ChapterStatus& status() { return data->chapterStatus; }
    EnemyRaftController* raft() { return flow->enemyRaft(); }
    std::vector<EnemyCrewController*> enemies() {
        std::vector<EnemyCrewController*> out;
        if (raft() && raft()->data)
            for (auto& e : raft()->data->crewData)
                if (e && e->view) out.push_back(e->view.Get());
        return out;
    }
    static void Kill(EnemyCrewController& enemy) { enemy.GetComponent<FighterStats>()->health.Set(0); }
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics().Events())
            if (e == name) ++n;
        return n;
    }
    platform::GameObject& Player() { return gm->owner->gameObject(); }

    platform::Content content;
    game::GameManager* gm = nullptr;
    BattleFlow* flow = nullptr;
    core::DataManager* data = nullptr;
    BattleMapController* map = nullptr;
};

}  // namespace driftwood::battle::testing
