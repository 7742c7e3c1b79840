// The chapter map: generation, defeat bookkeeping, chapter completion.
#include "battle/battle_map_controller.hpp"

#include <algorithm>

#include "battle/enemy_info_handler.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "core/chapter_status.hpp"
#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::battle {

// Keeps the chapter's raft records and the map objects in step. Start builds the map objects, then
// SetEnemyInfos adds the records the chapter status lacks and refreshes the display. A defeat runs
// through SetShipAsDefeated and BattleEnded, which checks for completion, refills and saves. That
// order matters: completing a chapter clears the records, and the refill that follows makes the
// next chapter's rafts before the final save.
BattleMapController* BattleMapController::Instance = nullptr;

BattleMapController::~BattleMapController() {
    // A duplicate is destroyed while the first one still lives, so the pointer is cleared only by
    // the object it names.
    if (Instance == this) Instance = nullptr;
}

void BattleMapController::Awake() {
    if (Instance && Instance != this) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    ResolveSample();
}

void BattleMapController::ResolveSample() {
    // 0 forces the player out of the sample, 1 or more forces him in, and a negative value asks
    // the publisher. If there is no publisher to ask, _isSample keeps its value, false at first.
    if (sampleOverride >= 0) {
        _isSample = sampleOverride > 0;
    } else if (publisher::VKManager* vk = facade.Get(); vk && vk->abTestingManager) {
        _isSample = vk->abTestingManager->IsPlayerSample("battle");
    }
}

core::ChapterStatus* BattleMapController::chapterStatus() const {
    return dataManager ? &dataManager->chapterStatus : nullptr;
}

const std::vector<ChapterInfo>& BattleMapController::CurrentChapters() const {
    return _isSample ? battleChapterInfo : chapterInfos;
}

void BattleMapController::Start() {
    // A duplicate may still get here after Awake asked for its destruction; it must not build a
    // second set of map rafts.
    if (Instance != this) return;
    core::ChapterStatus* status = chapterStatus();
    // Chapter numbers start at 1 and the list at 0, so chapter 3 reads index 2. The max keeps a
    // stored 0 from giving -1.
    _currentChapterIndex = status ? std::max(status->chapterNumber, 1) - 1 : 0;
    // A saved status from an older or damaged save may lack flags: the missing rafts are open.
    if (status &&
        status->enemyDefeatStatuses.size() < static_cast<std::size_t>(ChapterInfo::MaxEnemyInfoCount))
        status->enemyDefeatStatuses.resize(ChapterInfo::MaxEnemyInfoCount, false);
    for (std::size_t i = 0; i < enemyUnitSpawnPoints.size(); ++i) {
        platform::GameObject* point = enemyUnitSpawnPoints[i].Get();
        if (!point) continue;
        platform::GameObject* raft = engine().Instantiate(DummyRaftTemplate, &point->transform());
        if (!raft) continue;
        raft->transform().SetLocalPosition({0, 0, 0});
        auto* handler = raft->GetComponentInChildren<EnemyInfoHandler>(true);
        if (!handler) continue;
        // The handler's fields are filled before SetEnemyInfos below calls SetInfo on it.
        handler->index = static_cast<int>(i);
        handler->map = this;
        handler->closeBattleMapEvent = closeBattleMapEvent;
        _mapRafts.emplace_back(handler);
    }
    SetEnemyInfos();
    SetMapActive(false);
}

core::EnemyRaftData BattleMapController::RandomRaft() {
    core::EnemyRaftData raft;
    // The upper bound is passed one higher so that maximumCrewCount itself can be drawn: 2 and 4
    // give 2, 3 or 4 enemies.
    const int n = engine().random().Range(minimumCrewCount, maximumCrewCount + 1);
    for (int i = 0; i < n; ++i)
        core::AddRecord(raft.crewData).weapon.type = randomizedCrewDataExample.weapon.type;
    // Every coin is a record of its own: 3 enemies at 5 gold make 15 records.
    for (int i = 0; i < n * goldAmountPerCrewMember; ++i)
        core::AddRecord(raft.treasure.itemData).type = core::ItemTypes::Gold;
    return raft;
}

void BattleMapController::SetEnemyInfos() {
    core::ChapterStatus* status = chapterStatus();
    if (!status) return;
    const auto& chapters = CurrentChapters();
    for (std::size_t i = 0; i < _mapRafts.size(); ++i) {
        // Existing records are left alone, so a saved raft is not rolled again. With 3 records and
        // 5 map rafts, 0 to 2 stay and 3 and 4 are appended, each landing at its own index because
        // the loop runs upwards.
        if (status->enemyRaftData.size() <= i) {
            // Designed chapters run out here: with 3 of them, chapter 4 gets random rafts. The
            // index tests guard the lookup below.
            const bool random = static_cast<int>(chapters.size()) < status->chapterNumber ||
                                _currentChapterIndex < 0 ||
                                _currentChapterIndex >= static_cast<int>(chapters.size());
            core::EnemyRaftData raft =
                random ? RandomRaft()
                       : chapters[static_cast<std::size_t>(_currentChapterIndex)].GetEnemyData(
                             static_cast<int>(i));
            status->enemyRaftData.push_back(std::make_shared<core::EnemyRaftData>(std::move(raft)));
        }
        if (_mapRafts[i]) _mapRafts[i]->SetInfo();
    }
}

void BattleMapController::SetShipAsDefeated(EnemyRaftController& raftController) {
    SetShipAsDefeated(raftController.index);
}

void BattleMapController::SetShipAsDefeated(int index) {
    core::ChapterStatus* status = chapterStatus();
    // An index outside the list marks nothing, yet BattleEnded still refreshes the map and saves.
    if (status && index >= 0 && index < static_cast<int>(status->enemyDefeatStatuses.size()))
        status->enemyDefeatStatuses[static_cast<std::size_t>(index)] = true;
    BattleEnded();
}

void BattleMapController::BattleEnded() {
    CheckChapterCompletion();
    SetEnemyInfos();
    Save();
}

void BattleMapController::CheckChapterCompletion() {
    core::ChapterStatus* status = chapterStatus();
    if (!status) return;
    const auto& defeats = status->enemyDefeatStatuses;
    // The bonus raft (the last one) is not needed.
    if (defeats.size() < 2) return;
    // Stopping one short leaves out the last flag: with five rafts, 0 to 3 must be beaten.
    for (std::size_t i = 0; i + 1 < defeats.size(); ++i)
        if (!defeats[i]) return;
    // Taken before the increment: finishing chapter 2 sets index 2 and number 3, which both mean
    // the third chapter.
    _currentChapterIndex = status->chapterNumber;
    status->chapterNumber += 1;
    // Emptying the list is what makes SetEnemyInfos build new rafts. A running battle holds its
    // own shared_ptr, so its record outlives this.
    status->enemyRaftData.clear();
    status->enemyDefeatStatuses.assign(ChapterInfo::MaxEnemyInfoCount, false);
    Save();
}

void BattleMapController::Save() {
    if (dataManager) dataManager->SaveToPrefsStore();
}

void BattleMapController::SetMapActive(bool isActive) {
    for (auto& pending : _visibility) pending.Kill();
    _visibility.clear();
    for (const auto& point : enemyUnitSpawnPoints) {
        platform::Ref<platform::GameObject> target = point;
        // Showing is due at once, hiding after half a second. The callback holds a Ref and tests
        // it, since the point may be gone by then.
        _visibility.push_back(platform::Tweens::DelayedCall(
            engine(), isActive ? 0.0 : 0.5,
            [target, isActive] {
                if (target) target->SetActive(isActive);
            },
            true));
    }
}

}  // namespace driftwood::battle
