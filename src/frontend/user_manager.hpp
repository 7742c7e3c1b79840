// UserManager: loads, creates and saves the local 1v1 profile. One object, kept across scene
// changes; the scene wiring creates it once and sets its fields before it wakes.
//
// Saved keys: "match_count" (int), "model_version" (int, always ModelVersion), and the JSON
// texts "user", "league", "experience". The held records are changed in place (no change
// notification); screens read them when they open.
#pragma once
#include <string>

#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::frontend {

class UserManager : public platform::Component {
  public:
    static constexpr int ModelVersion = 4;
    static constexpr const char* MatchCountKey = "match_count";
    static constexpr const char* ModelVersionKey = "model_version";
    static constexpr const char* UserKey = "user";
    static constexpr const char* LeagueKey = "league";
    static constexpr const char* ExperienceKey = "experience";

    platform::SharedInt* matchCountVariable = nullptr;
    SharedExperienceModel* experienceModel = nullptr;
    SharedLeagueModel* leagueModel = nullptr;
    SharedUserModel* userModel = nullptr;
    platform::SignalChannel* nameSubmitEvent = nullptr;

    void Wire(const ProfileAssets& assets);

    // App start: keeps the object, reads the match count, loads or creates the profile, and
    // saves again whenever a name is submitted.
    void Awake() override;
    void OnDestroy() override;

    // Writes every key, then flushes the store.
    void SaveUser();
    // Adds experience, levelling up while it covers the level's need (level × 100), then saves.
    void IncrementExp(int exp);
    // Adds cups (negative allowed), counts one more match played, then saves.
    void IncrementCup(int cups);

    // Experience a level needs.
    static int ExpForLevel(int level) { return level * 100; }
    // "Player1015".."Player1499", the name a new profile gets.
    static std::string DrawNewName(platform::Engine& engine);

  private:
    bool Ready() const;
    void LoadProfile();
    void CreateNewProfile();
    platform::Subscription _nameSubmitted;
};

}  // namespace driftwood::frontend
