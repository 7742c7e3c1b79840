// ChapterStatus: its saved JSON form.
#include "core/chapter_status.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts battle-map progress to a JSON object and back; both functions spell out the same four
// member names, so a name changed in only one of them would leave that value unread on the next
// load.
void to_json(platform::Json& json, const ChapterStatus& chapter) {
    json = platform::Json::object();
    json["chapterNumber"] = chapter.chapterNumber;
    json["isCompleted"] = chapter.isCompleted;
    platform::Json statuses = platform::Json::array();
    // vector<bool> packs its elements as bits, so each one is copied out as a plain bool and
    // becomes JSON true or false, in map position order.
    for (bool defeated : chapter.enemyDefeatStatuses) statuses.push_back(defeated);
    json["enemyDefeatStatuses"] = std::move(statuses);
    json["enemyRaftData"] = RecordListToJson(chapter.enemyRaftData);
}

void from_json(const platform::Json& json, ChapterStatus& chapter) {
    platform::ReadMember(json, "chapterNumber", chapter.chapterNumber);
    platform::ReadMember(json, "isCompleted", chapter.isCompleted);
    platform::ReadMember(json, "enemyDefeatStatuses", chapter.enemyDefeatStatuses);
    ReadRecordList(json, "enemyRaftData", chapter.enemyRaftData);
}

}  // namespace driftwood::core
