// EnemyRaftData: an enemy raft of the chapter map; saved as {"treasure","crewData"}.
#pragma once

#include "core/enemy_crew_data.hpp"
#include "core/record_list.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::battle {
class EnemyRaftController;
}

namespace driftwood::core {

struct EnemyRaftData {
    // The gold the raft carries.
    StackData treasure;
    RecordList<EnemyCrewData> crewData;
    // The live raft built for this record; set by its Init, never saved.
    platform::Ref<battle::EnemyRaftController> view;
};

void to_json(platform::Json& json, const EnemyRaftData& raft);
void from_json(const platform::Json& json, EnemyRaftData& raft);

}  // namespace driftwood::core
