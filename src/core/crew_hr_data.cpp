// CrewHRData: its saved JSON form.
#include "core/crew_hr_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts a hiring platform to and from a JSON object; the candidates are written as a list in
// queue order, so that order survives a reload.
void to_json(platform::Json& json, const CrewHRData& hr) {
    json = platform::Json::object();
    json["slotID"] = hr.slotID;
    json["crews"] = RecordListToJson(hr.crews);
}

void from_json(const platform::Json& json, CrewHRData& hr) {
    platform::ReadMember(json, "slotID", hr.slotID);
    ReadRecordList(json, "crews", hr.crews);
}

}  // namespace driftwood::core
