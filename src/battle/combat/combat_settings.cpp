// Reading a fighter's designer values.
#include "battle/combat/combat_settings.hpp"

#include "platform/content/content.hpp"

namespace driftwood::battle {

namespace {
// Builds one fighter kind's settings on top of the struct's built-in values, so a null content
// object or an unavailable file still yields a full set. Each key is read with its built-in value
// as the fallback; after that the numbers are range-checked, and one out of range is reported and
// swapped for its built-in value.
constexpr const char* kFile = "combat";
}

CombatSettings CombatSettings::Read(platform::Content* content, std::string_view kind) {
    CombatSettings s;
    if (!content || !content->RequireFile(kFile)) return s;
    const std::string at(kind);
    s.targetTag = content->Require<std::string>(kFile, at + ".targetTag", s.targetTag);
    s.attackDetectionRange =
        content->Require<float>(kFile, at + ".attackDetectionRange", s.attackDetectionRange);
    s.attackDelay = content->Require<float>(kFile, at + ".attackDelay", s.attackDelay);
    s.attackRecoverDelay = content->Require<float>(kFile, at + ".attackRecoverDelay", s.attackRecoverDelay);
    s.recoverDelay = content->Require<int>(kFile, at + ".recoverDelay", s.recoverDelay);
    s.baseDamage = content->Require<int>(kFile, at + ".baseDamage", s.baseDamage);
    // The player's base health is the character's (content/characters.json): optional here.
    s.baseHealth = content->GetIntOr(kFile, at + ".baseHealth", s.baseHealth);
    // A fresh default copy is needed because s has been overwritten by now; a detection range of
    // -1, for instance, is reported and becomes 1.6 again.
    const CombatSettings fallback;
    if (s.attackDetectionRange <= 0.0f) {
        content->Error(kFile, at + ".attackDetectionRange", "must be above 0");
        s.attackDetectionRange = fallback.attackDetectionRange;
    }
    // The delays are reset as a pair: a wind-up of 0.2 with a recovery of -1 gives 0.3 and 0.4.
    if (s.attackDelay < 0.0f || s.attackRecoverDelay < 0.0f) {
        content->Error(kFile, at + ".attackDelay", "the wind-up and the recovery must be at least 0");
        s.attackDelay = fallback.attackDelay;
        s.attackRecoverDelay = fallback.attackRecoverDelay;
    }
    if (s.recoverDelay < 0) {
        content->Error(kFile, at + ".recoverDelay", "must be at least 0");
        s.recoverDelay = fallback.recoverDelay;
    }
    if (s.baseHealth <= 0) {
        content->Error(kFile, at + ".baseHealth", "must be above 0");
        s.baseHealth = fallback.baseHealth;
    }
    // Zero is allowed here, unlike for health.
    if (s.baseDamage < 0) {
        content->Error(kFile, at + ".baseDamage", "must be at least 0");
        s.baseDamage = fallback.baseDamage;
    }
    return s;
}

}  // namespace driftwood::battle
