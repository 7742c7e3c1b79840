// BattleMapController: the chapter map. Keeps the five map rafts of the current chapter, makes
// the rafts a chapter lacks (designed chapters while they last, then random ones), marks rafts
// beaten, completes a chapter once rafts 0 to 3 are beaten, and saves.
//
// Contract:
// - One per scene: the first one becomes Instance, a later one destroys its own object.
// - The scene sets every field before the object wakes; Start builds one "Raft/DummyRaft" under
//   each spawn point, fills them (SetEnemyInfos) and hides them until the map opens.
// - The rafts' records are the chapter status's own (DataManager::chapterStatus): a battle changes
//   them in place and a save writes them.
#pragma once

#include <vector>

#include "battle/chapter_info.hpp"
#include "core/enemy_crew_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
struct ChapterStatus;
}  // namespace driftwood::core

namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::battle {

class BattleFlow;
class EnemyInfoHandler;
class EnemyRaftController;

class BattleMapController : public platform::Component {
  public:
    static constexpr const char* DummyRaftTemplate = "Raft/DummyRaft";
    static BattleMapController* Instance;

    // The scene's battles (a picked raft starts one) and the publisher facade (its A/B sample and
    // the rewarded raft's advertisement).
    platform::Ref<BattleFlow> battleFlow;
    platform::Ref<publisher::VKManager> facade;
    std::vector<platform::Ref<platform::GameObject>> enemyUnitSpawnPoints;
    std::vector<ChapterInfo> chapterInfos;
    std::vector<ChapterInfo> battleChapterInfo;
    int minimumCrewCount = 2;
    int maximumCrewCount = 4;
    int goldAmountPerCrewMember = 5;
    core::EnemyCrewData randomizedCrewDataExample;
    core::DataManager* dataManager = nullptr;
    // Raised by the map raft that launches a battle.
    platform::SignalChannel* closeBattleMapEvent = nullptr;
    // Whether the player is in the "battle" sample; asked of the publisher at Awake when unset.
    int sampleOverride = -1;

    ~BattleMapController() override;
    void Awake() override;
    // Whether the player is in the "battle" sample (sampleOverride, else the publisher's answer).
    void ResolveSample();
    void Start() override;

    const std::vector<ChapterInfo>& CurrentChapters() const;
    int currentChapterIndex() const { return _currentChapterIndex; }
    bool IsSample() const { return _isSample; }
    const std::vector<platform::Ref<EnemyInfoHandler>>& mapRafts() const { return _mapRafts; }
    core::ChapterStatus* chapterStatus() const;

    // Makes the rafts the chapter lacks and refreshes every map raft (also when the crew changes).
    void SetEnemyInfos();
    void SetShipAsDefeated(EnemyRaftController& raftController);
    void SetShipAsDefeated(int index);
    void BattleEnded();
    void SetMapActive(bool isActive);

    // n enemies drawn between the bounds, each with its own record, and n × gold per enemy coins.
    core::EnemyRaftData RandomRaft();

  private:
    void CheckChapterCompletion();
    void Save();

    std::vector<platform::Ref<EnemyInfoHandler>> _mapRafts;
    // Pending show or hide calls: a new one replaces them (a hide due after a quick reopening
    // would empty the open map).
    std::vector<platform::Tween> _visibility;
    int _currentChapterIndex = 0;
    bool _isSample = false;
};

}  // namespace driftwood::battle
