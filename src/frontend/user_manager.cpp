// Profile load, first-run creation, level-ups and saving.
#include "frontend/user_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/random.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/kept_aside.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::frontend {

namespace {

// Keeps the profile in the shared models and mirrors it to the preference store. Wire has to run
// before Awake, which loads or creates the profile and then listens for a submitted name. Later
// gains change a copy of one model, put it back without notifying and save everything through
// SaveUser; with no store the profile lives in memory alone. This helper narrows 64-bit sums, so a
// gain past the int range stops at its limit and does not overflow.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The saved text as JSON, or nothing (with a warning) when the key is missing or unreadable; an
// unreadable text is kept aside before the profile is saved over it.
std::optional<platform::Json> ReadSaved(platform::PrefsStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) {
        platform::Log::Warn("saved profile has no '{}'; keeping what the rest holds", key);
        return std::nullopt;
    }
    auto json = platform::ParseJson(prefs.GetString(key));
    // Valid JSON that is not an object, such as a bare number or an array, is turned down too,
    // because the callers read named members.
    if (!json || !json->is_object()) {
        platform::KeepAside(prefs, key, "unreadable", "is not readable JSON");
        return std::nullopt;
    }
    return json;
}

}  // namespace

void UserManager::Wire(const ProfileAssets& assets) {
    matchCountVariable = assets.matchCount;
    experienceModel = assets.experienceModel;
    leagueModel = assets.leagueModel;
    userModel = assets.userModel;
    nameSubmitEvent = assets.nameSubmitted;
}

bool UserManager::Ready() const {
    if (matchCountVariable && experienceModel && leagueModel && userModel) return true;
    platform::Log::Error("UserManager is missing its profile values");
    return false;
}

void UserManager::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    if (!Ready()) return;
    platform::PrefsStore* prefs = engine().services().prefs;
    // Has to come before LoadProfile, which ends in a save that writes this variable back: loaded
    // later, the stored count would already be overwritten. The count stays out of the version
    // check, so it carries over when the profile is replaced.
    matchCountVariable->Set(prefs ? prefs->GetInt(MatchCountKey, 0) : 0);
    LoadProfile();
    // Registered after the load, so a submitted name cannot save unloaded models over the stored
    // profile.
    if (nameSubmitEvent) _nameSubmitted = nameSubmitEvent->Register([this] { SaveUser(); });
}

void UserManager::OnDestroy() {
    // The handler captures this, so the channel must drop it before the component is gone.
    _nameSubmitted.Reset();
}

std::string UserManager::DrawNewName(platform::Engine& engine) {
    // The added 1000 keeps the number at four digits: a draw of 15 gives Player1015.
    return "Player" + std::to_string(engine.random().Range(15, 500) + 1000);
}

void UserManager::LoadProfile() {
    platform::PrefsStore* prefs = engine().services().prefs;
    // Any version other than the current one counts as foreign, whether lower or higher.
    if (!prefs || !prefs->HasKey(ModelVersionKey) || prefs->GetInt(ModelVersionKey, 0) != ModelVersion) {
        // Another model's profile is replaced, but never lost: its texts are kept aside first.
        if (prefs && prefs->HasKey(ModelVersionKey)) {
            const std::string label = "model" + std::to_string(prefs->GetInt(ModelVersionKey, 0));
            for (const char* key : {UserKey, LeagueKey, ExperienceKey})
                platform::KeepAside(*prefs, key, label, "belongs to another profile version");
        }
        CreateNewProfile();
        return;
    }
    // A damaged record is replaced on its own: the others keep what they hold.
    UserModel user = userModel->Value();
    auto savedUser = ReadSaved(*prefs, UserKey);
    // A saved name is kept even when it is empty, since the login accepts one; an empty id, in
    // contrast, is replaced by the device identifier below.
    if (!savedUser || !platform::ReadMember(*savedUser, "name", user.name)) user.name = DrawNewName(engine());
    if (!savedUser || !platform::ReadMember(*savedUser, "id", user.id) || user.id.empty()) {
        platform::AppServices* app = engine().services().app;
        user.id = app ? app->DeviceIdentifier() : std::string();
    }
    userModel->SetWithoutNotify(user);

    ExperienceModel experience = experienceModel->Value();
    if (auto saved = ReadSaved(*prefs, ExperienceKey)) {
        platform::ReadMember(*saved, "exp", experience.exp);
        platform::ReadMember(*saved, "level", experience.level);
        // A level costs level × 100 experience, so a level below 1 would cost nothing or less, and
        // the loop in IncrementExp would hand out levels for free.
        experience.level = std::max(experience.level, 1);
        experience.exp = std::max(experience.exp, 0);
    }
    experienceModel->SetWithoutNotify(experience);

    LeagueModel league = leagueModel->Value();
    if (auto saved = ReadSaved(*prefs, LeagueKey)) platform::ReadMember(*saved, "cups", league.cups);
    leagueModel->SetWithoutNotify(league);

    // Saves at once, so that a name or id filled in above is the same on the next start.
    SaveUser();
}

void UserManager::CreateNewProfile() {
    UserModel user = userModel->Value();
    user.name = DrawNewName(engine());
    platform::AppServices* app = engine().services().app;
    user.id = app ? app->DeviceIdentifier() : std::string();
    // Just the user record is made anew; the save below stores league and experience as their
    // shared models hold them at this point.
    userModel->SetWithoutNotify(user);
    SaveUser();
}

void UserManager::SaveUser() {
    if (!Ready()) return;
    platform::PrefsStore* prefs = engine().services().prefs;
    if (!prefs) return;
    prefs->SetInt(MatchCountKey, matchCountVariable->Value());
    // Written with each save: without it the next LoadProfile would take the stored records for no
    // profile and create a new one.
    prefs->SetInt(ModelVersionKey, ModelVersion);
    prefs->SetString(UserKey, platform::ToCompactText(platform::Json(userModel->Value())));
    prefs->SetString(LeagueKey, platform::ToCompactText(platform::Json(leagueModel->Value())));
    prefs->SetString(ExperienceKey, platform::ToCompactText(platform::Json(experienceModel->Value())));
    if (!prefs->Flush())
        platform::Log::Warn("the profile could not be written; it will be retried with the next save");
}

void UserManager::IncrementExp(int exp) {
    if (!Ready()) return;
    ExperienceModel m = experienceModel->Value();
    m.exp = ClampToInt(static_cast<std::int64_t>(m.exp) + exp);
    // One gain can pass several levels. At level 1 with 80 experience, a gain of 250 makes 330:
    // 100 pays for level 2, 200 for level 3, and 30 stay.
    while (m.exp >= ExpForLevel(m.level)) {
        m.exp -= ExpForLevel(m.level);
        m.level += 1;
    }
    experienceModel->SetWithoutNotify(m);
    SaveUser();
}

void UserManager::IncrementCup(int cups) {
    if (!Ready()) return;
    LeagueModel m = leagueModel->Value();
    m.cups = ClampToInt(static_cast<std::int64_t>(m.cups) + cups);
    leagueModel->SetWithoutNotify(m);
    // The match is counted here and not in IncrementExp, so a reward of cups and experience counts
    // once, even when the cups are 0. It comes before the save so that the new count is stored
    // with the cups.
    matchCountVariable->Add(1);
    SaveUser();
}

}  // namespace driftwood::frontend
