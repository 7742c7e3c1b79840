// BotCrewData: its saved JSON form.
#include "core/bot_crew_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts a hired bot to and from JSON, nesting its crew record under its own key; the view is
// left out, so loading leaves it untouched.
void to_json(platform::Json& json, const BotCrewData& bot) {
    json = platform::Json::object();
    json["botSpawnID"] = bot.botSpawnID;
    json["crewData"] = bot.crewData;
}

void from_json(const platform::Json& json, BotCrewData& bot) {
    platform::ReadMember(json, "botSpawnID", bot.botSpawnID);
    platform::ReadMember(json, "crewData", bot.crewData);
}

}  // namespace driftwood::core
