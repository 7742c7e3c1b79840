// Designed chapters: copies handed to battles, and the load-time check of their size.
#include "battle/chapter_info.hpp"

#include "core/item_types.hpp"
#include "platform/log/log.hpp"

namespace driftwood::battle {

// Supplies raft records that share nothing with the designed chapter: GetEnemyData copies a
// designed raft, or makes a default one for an index outside the list. Validate and FillTheList
// bring a chapter to its fixed size.
core::EnemyRaftData CopyRaft(const core::EnemyRaftData& raft) {
    core::EnemyRaftData copy;
    for (const auto& enemy : raft.crewData) {
        core::EnemyCrewData& record = core::AddRecord(copy.crewData);
        // A null entry still gets a record with its initial weapon, so the copy has as many
        // enemies as the source.
        if (enemy) record.weapon.type = enemy->weapon.type;
    }
    for (const auto& item : raft.treasure.itemData) {
        core::StackItemData& added = core::AddRecord(copy.treasure.itemData);
        if (!item) continue;
        added.type = item->type;
        added.received = item->received;
        added.collectableFromGround = item->collectableFromGround;
    }
    return copy;
}

core::EnemyRaftData ChapterInfo::DefaultRaft() {
    core::EnemyRaftData raft;
    core::AddRecord(raft.crewData).weapon.type = core::WeaponType::None;
    core::AddRecord(raft.treasure.itemData).type = core::ItemTypes::Gold;
    return raft;
}

core::EnemyRaftData ChapterInfo::GetEnemyData(int index) const {
    if (index < 0 || index >= static_cast<int>(enemies.size())) return DefaultRaft();
    return CopyRaft(enemies[static_cast<std::size_t>(index)]);
}

void ChapterInfo::FillTheList() {
    enemies.clear();
    for (int i = 0; i < MaxEnemyInfoCount; ++i) enemies.push_back(DefaultRaft());
}

void ChapterInfo::Validate(const std::function<void(std::string_view)>& report) {
    while (static_cast<int>(enemies.size()) < MaxEnemyInfoCount) enemies.push_back(DefaultRaft());
    // Removes from the end, one report per raft: a list of seven loses its last two and reports
    // twice.
    while (static_cast<int>(enemies.size()) > MaxEnemyInfoCount) {
        enemies.pop_back();
        if (report)
            report(TooManyRaftsError);
        else
            platform::Log::Error(TooManyRaftsError);
    }
}

}  // namespace driftwood::battle
