// BattlePilot: the battle part of the raft pilot. Once hired crew can beat a raft of the chapter
// (its enemies no more than the player's side), it walks onto the battle pad, taps the battle
// button, picks that raft on the map (the bonus raft first when an advertisement is offered for
// it), joins the fight against the nearest enemy, collects the treasure after a win and comes
// back aboard. Like the raft pilot it only steers the stick and taps buttons.
//
// Contract: the raft pilot calls Step every frame before its own choices; while Step returns
// true the battle pilot has set the stick and the raft pilot leaves it alone.
#pragma once
#include <glm/glm.hpp>

namespace driftwood::platform {
class Engine;
}

namespace driftwood::autopilot {

class BattlePilot {
  public:
    // After a battle, the economy gets this long before the next one.
    static constexpr double kRestSeconds = 90.0;
    // Without a raft the side can beat, one a single enemy harder is tried after this long.
    static constexpr double kBoldSeconds = 150.0;

    bool Step(platform::Engine& engine, double now);

    int battlesLaunched() const { return _launched; }

  private:
    enum class Phase { Idle, ToPad, OnMap, Battle };

    // The map raft to attack now, or -1.
    int ChooseRaft(platform::Engine& engine, double now) const;
    glm::vec2 SteerTo(glm::vec3 from, glm::vec3 to) const;

    Phase _phase = Phase::Idle;
    int _choice = -1;
    double _phaseSince = 0.0;
    double _lastBattleEnd = -1.0;
    double _tappedAt = -1.0;
    int _launched = 0;
};

}  // namespace driftwood::autopilot
