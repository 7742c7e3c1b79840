// ChapterStatus: progress on the battle map; saved as
// {"chapterNumber","isCompleted","enemyDefeatStatuses","enemyRaftData"}.
#pragma once

#include <vector>

#include "core/enemy_raft_data.hpp"
#include "core/record_list.hpp"

namespace driftwood::core {

struct ChapterStatus {
    // Current chapter, counted from 1.
    int chapterNumber = 1;
    // Saved and reset for a new game; nothing reads it.
    bool isCompleted = false;
    // One per enemy raft position on the map, true once that raft is beaten.
    std::vector<bool> enemyDefeatStatuses;
    // The raft generated for each map position, same indexing.
    RecordList<EnemyRaftData> enemyRaftData;
};

void to_json(platform::Json& json, const ChapterStatus& chapter);
void from_json(const platform::Json& json, ChapterStatus& chapter);

}  // namespace driftwood::core
