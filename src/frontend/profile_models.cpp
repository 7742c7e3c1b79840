// JSON of the profile records (members in field order) and the lookup of their shared assets.
#include "frontend/profile_models.hpp"

#include "frontend/frontend_names.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::frontend {

using platform::Json;
using platform::ReadMember;

// Turns each profile record into a flat JSON object and back, and collects the shared assets the
// screens work with. The JSON library finds the to_json and from_json overloads through the
// namespace of their record, so they have to stay in it. Writer and reader must use the same key
// strings, which UserManager repeats when it reads members one by one.
void to_json(Json& json, const UserModel& m) {
    json = Json{{"id", m.id}, {"name", m.name}};
}
void from_json(const Json& json, UserModel& m) {
    ReadMember(json, "id", m.id);
    ReadMember(json, "name", m.name);
}

void to_json(Json& json, const ExperienceModel& m) {
    json = Json{{"level", m.level}, {"exp", m.exp}};
}
void from_json(const Json& json, ExperienceModel& m) {
    ReadMember(json, "level", m.level);
    ReadMember(json, "exp", m.exp);
}

void to_json(Json& json, const LeagueModel& m) {
    // The outer braces make this an object such as {"cups":12}; a single pair of braces would give
    // the array ["cups",12].
    json = Json{{"cups", m.cups}};
}
void from_json(const Json& json, LeagueModel& m) {
    ReadMember(json, "cups", m.cups);
}

void to_json(Json& json, const TreasureModel& m) {
    json = Json{{"gold", m.gold}, {"diamond", m.diamond}};
}
void from_json(const Json& json, TreasureModel& m) {
    ReadMember(json, "gold", m.gold);
    ReadMember(json, "diamond", m.diamond);
}

void to_json(Json& json, const ProfileModel& m) {
    json = Json{{"cups1", m.cups1}, {"cups2", m.cups2}, {"cups3", m.cups3}, {"cups4", m.cups4}};
}
void from_json(const Json& json, ProfileModel& m) {
    ReadMember(json, "cups1", m.cups1);
    ReadMember(json, "cups2", m.cups2);
    ReadMember(json, "cups3", m.cups3);
    ReadMember(json, "cups4", m.cups4);
}

ProfileAssets ProfileAssets::From(platform::SignalRegistry& registry) {
    ProfileAssets a;
    // The struct holds bare addresses of what the registry hands out: it owns nothing and is
    // usable only while those objects live.
    a.userModel = &registry.Get<SharedUserModel>(names::UserModelAsset);
    a.experienceModel = &registry.Get<SharedExperienceModel>(names::ExperienceModelAsset);
    a.leagueModel = &registry.Get<SharedLeagueModel>(names::LeagueModelAsset);
    a.matchCount = &registry.GetSharedInt(names::MatchCountAsset);
    a.nameSubmitted = &registry.GetSignalChannel(names::NameSubmittedChannel);
    return a;
}

}  // namespace driftwood::frontend
