// EnemyRaftData: its saved JSON form.
#include "core/enemy_raft_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Turns the treasure and the crew list into one JSON object and back. Both functions must use the
// same two keys, and the view reference is left out of both.
void to_json(platform::Json& json, const EnemyRaftData& raft) {
    json = platform::Json::object();
    json["treasure"] = raft.treasure;
    json["crewData"] = RecordListToJson(raft.crewData);
}

void from_json(const platform::Json& json, EnemyRaftData& raft) {
    platform::ReadMember(json, "treasure", raft.treasure);
    ReadRecordList(json, "crewData", raft.crewData);
}

}  // namespace driftwood::core
