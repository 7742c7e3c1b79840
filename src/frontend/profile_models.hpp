// The local profile of the 1v1 side: its plain records, their JSON form, and the shared values
// (one asset each per run, found by name) through which every screen sees the same profile.
#pragma once
#include <string>

#include "platform/signals/channel.hpp"
#include "platform/signals/shared_value.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::platform {
class SignalRegistry;
}

namespace driftwood::frontend {

struct UserModel {
    std::string id;
    std::string name;
};

// Each level needs level × 100 experience; `exp` is what was gathered inside the current level.
struct ExperienceModel {
    int level = 1;
    int exp = 0;
};

struct LeagueModel {
    int cups = 0;
};

// Declared with the profile; nothing uses them yet.
struct TreasureModel {
    int gold = 50;
    int diamond = 0;
};

struct ProfileModel {
    int cups1 = 0;
    int cups2 = 0;
    int cups3 = 0;
    int cups4 = 0;
};

void to_json(platform::Json& json, const UserModel& m);
void from_json(const platform::Json& json, UserModel& m);
void to_json(platform::Json& json, const ExperienceModel& m);
void from_json(const platform::Json& json, ExperienceModel& m);
void to_json(platform::Json& json, const LeagueModel& m);
void from_json(const platform::Json& json, LeagueModel& m);
void to_json(platform::Json& json, const TreasureModel& m);
void from_json(const platform::Json& json, TreasureModel& m);
void to_json(platform::Json& json, const ProfileModel& m);
void from_json(const platform::Json& json, ProfileModel& m);

// The records have no ==, so a Set always notifies; the profile code changes them with
// SetWithoutNotify (screens read the values when they open).
using SharedUserModel = platform::SharedValue<UserModel>;
using SharedExperienceModel = platform::SharedValue<ExperienceModel>;
using SharedLeagueModel = platform::SharedValue<LeagueModel>;

// The profile's shared assets, as the scene wiring hands them to the screens.
struct ProfileAssets {
    SharedUserModel* userModel = nullptr;
    SharedExperienceModel* experienceModel = nullptr;
    SharedLeagueModel* leagueModel = nullptr;
    platform::SharedInt* matchCount = nullptr;
    platform::SignalChannel* nameSubmitted = nullptr;

    // Creates them on first use; the same objects afterwards.
    static ProfileAssets From(platform::SignalRegistry& registry);
};

}  // namespace driftwood::frontend
