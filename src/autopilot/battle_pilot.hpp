// BattlePilot: the battle part of the raft pilot. It weighs its side (health times damage per
// second, summed over the player and the hired crew) against each open raft of the chapter, and
// once the odds it asks for are met it walks onto the battle pad, taps the battle button, picks
// that raft on the map (the bonus raft first while an advertisement is offered, watching the
// advertisement to its end), joins the fight against the nearest enemy, collects the treasure
// after a win and comes back aboard; a hurt player steps back aboard to heal while the crew
// fight. The odds it asks for fall the longer it has waited, so it sometimes picks a fight it
// loses; after a loss it rests longer and tries again. Like the raft pilot it only steers the
// stick and taps buttons.
//
// Contract: the raft pilot calls Step every frame before its own choices; while Step returns
// true the battle pilot has set the stick and the raft pilot leaves it alone.
#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "battle/battle_settings.hpp"

namespace driftwood::platform {
class Engine;
}
namespace driftwood::core {
struct EnemyRaftData;
}

namespace driftwood::autopilot {

class BattlePilot {
  public:
    // After a won battle, the economy gets this long before the next one; after a lost one longer.
    static constexpr double kRestSeconds = 90.0;
    static constexpr double kRestAfterLossSeconds = 240.0;
    // Odds asked for (own strength over the raft's) once rested, falling to kBoldOdds over
    // kBoldSeconds of waiting.
    static constexpr double kFreshOdds = 1.3;
    static constexpr double kBoldOdds = 0.7;
    static constexpr double kBoldSeconds = 600.0;
    // A bonus raft whose advertisement came to nothing is not tried again for this long.
    static constexpr double kBonusRetrySeconds = 300.0;

    // Health times damage per second, each summed over a side.
    struct Strength {
        double health = 0.0;
        double damagePerSecond = 0.0;
        double Value() const { return health * damagePerSecond; }
    };

    bool Step(platform::Engine& engine, double now);

    int bonusBattles() const { return _bonusLaunched; }
    // The player and the living hired crew, as they stand now.
    static Strength OwnStrength();
    // A raft's enemies, with their equipment and the chapter's bonuses.
    Strength RaftStrength(platform::Engine& engine, const core::EnemyRaftData& raft) const;
    // The odds asked for `waited` seconds after the rest ended.
    static double OddsAfter(double waited);

  private:
    enum class Phase { Idle, ToPad, OnMap, Battle };

    // The map raft to attack now, or -1.
    int ChooseRaft(platform::Engine& engine, double now) const;
    glm::vec2 SteerTo(glm::vec3 from, glm::vec3 to) const;
    // SteerTo, with a step aside when the character stopped getting nearer (a building in the way
    // of the walk to the treasure kept a won battle from ever ending).
    glm::vec2 SteerUnstuck(glm::vec3 from, glm::vec3 to, double now);
    const battle::BattleSettings& Settings(platform::Engine& engine) const;
    static bool AdInProgress();

    Phase _phase = Phase::Idle;
    int _choice = -1;
    double _phaseSince = 0.0;
    double _lastBattleEnd = -1.0;
    bool _lastLost = false;
    double _tappedAt = -1.0;
    double _bonusRefusedAt = -1.0;
    bool _retreating = false;
    glm::vec3 _steerTarget{0.0f};
    float _bestDistance = 1e9f;
    double _improvedAt = 0.0;
    double _sideUntil = -1.0;
    glm::vec2 _side{0.0f};
    int _sidesteps = 0;
    int _bonusLaunched = 0;
    mutable std::optional<battle::BattleSettings> _settings;
};

}  // namespace driftwood::autopilot
