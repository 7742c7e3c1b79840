// CombatSettings: the designer values of one kind of fighter (the player, the hired crew), read
// from content/combat.json. Without content (tests) the built-in values come back.
#pragma once
#include <string>
#include <string_view>

namespace driftwood::platform {
class Content;
}

namespace driftwood::battle {

struct CombatSettings {
    // Tag of the colliders this fighter attacks.
    std::string targetTag = "Enemy";
    float attackDetectionRange = 1.6f;
    float attackDelay = 0.3f;
    float attackRecoverDelay = 0.4f;
    // Whole seconds without damage before health refills.
    int recoverDelay = 4;
    int baseDamage = 10;
    int baseHealth = 100;

    // `kind` is the section: "player" or "crew".
    static CombatSettings Read(platform::Content* content, std::string_view kind);
};

}  // namespace driftwood::battle
