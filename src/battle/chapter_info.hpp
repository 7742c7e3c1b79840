// ChapterInfo: one designed chapter of the battle map, the five enemy rafts in map order.
//
// The asset is read-only at run time: GetEnemyData hands out a fresh copy (new crew and treasure
// records) that a battle may change; the chapter itself never changes after Validate.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/enemy_raft_data.hpp"

namespace driftwood::battle {

class ChapterInfo {
  public:
    static constexpr int MaxEnemyInfoCount = 5;
    static constexpr const char* TooManyRaftsError =
        "Enemy Raft Data cannot be bigger than Max Enemy Constant";

    std::vector<core::EnemyRaftData> enemies;

    // A raft with one unarmed enemy and one gold coin.
    static core::EnemyRaftData DefaultRaft();
    // A new record for raft `index`: new enemies with the same weapon levels, new treasure items.
    core::EnemyRaftData GetEnemyData(int index) const;
    // Empties the list and fills it with MaxEnemyInfoCount default rafts.
    void FillTheList();
    // As the asset loads: pads a short list with default rafts; a long one loses its last rafts,
    // each removal reported with TooManyRaftsError (to the log unless `report` is given).
    void Validate(const std::function<void(std::string_view)>& report = {});
};

// Deep copies, so that a list of records never shares an entry with another list.
core::EnemyRaftData CopyRaft(const core::EnemyRaftData& raft);

}  // namespace driftwood::battle
