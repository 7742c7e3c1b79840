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

inline void to_json(platform::Json& json, const EnemyRaftData& raft) {
    json = platform::Json::object();
    json["treasure"] = raft.treasure;
    json["crewData"] = RecordListToJson(raft.crewData);
}

inline void from_json(const platform::Json& json, EnemyRaftData& raft) {
    platform::ReadMember(json, "treasure", raft.treasure);
    ReadRecordList(json, "crewData", raft.crewData);
}

}  // namespace driftwood::core
