// RaftPilot: plays the raft game like a player with one finger: it picks up the coins on the deck,
// stands on the unlock points it can pay (and, now and then, on the ones an advertisement pays),
// fetches from the factories what the ships at the counters want, hands it over, collects the
// counter's gold, and drops a bag no ship at a counter wants into the trash bin. It only touches the screen
// once (the first touch), pushes the stick (Input::steer) and taps buttons (the rewarded panel, the
// advertisement's close button); it never moves anything in the world itself.
//
// Contract:
// - Handles the "raft" scene while its GameManager lives.
// - A new target is chosen every kDecideSeconds of real time (so it also decides while an
//   advertisement holds game time); in between it only steers toward the current waypoint.
// - Routes run through the walkway down the middle of the deck (the slots stand in two columns at
//   the sides), and the stick is let go once the character stands on its target.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "autopilot/auto_pilot.hpp"
#include "autopilot/battle_pilot.hpp"
#include "autopilot/crew_pilot.hpp"
#include "platform/services/random.hpp"

namespace driftwood::core {
class DataManager;
}

namespace driftwood::autopilot {

class RaftPilot : public FlowPilot {
  public:
    static constexpr double kDecideSeconds = 0.25;
    // After watching (or trying to watch) for a rewarded point, other work first for this long.
    static constexpr double kRewardedRetrySeconds = 30.0;
    // Half-width of the band in the middle of the deck that no building stands in.
    static constexpr float kWalkwayHalfWidth = 2.2f;

    enum class Goal {
        None,
        GroundGold,
        UnlockPoint,
        RewardedPoint,
        Factory,
        Store,
        TrashBin,
        Hire,
        WorkshopUpgrade,
        Workshop
    };

    bool Handles(platform::Engine& engine) const override;
    void Step(platform::Engine& engine) override;

    Goal goal() const { return _goal; }
    // Where the character is headed (world position); meaningless while goal() is None.
    glm::vec3 destination() const { return _destination; }

    static const char* GoalName(Goal goal);

  private:
    struct Choice {
        Goal goal = Goal::None;
        glm::vec3 destination{0.0f};
        const void* target = nullptr;  // what the goal is about, to tell a new target from the same one
    };

    Choice Decide(platform::Engine& engine, double now);
    // Gold still to pay into the open unlock points (advertisement ones aside).
    static int GoldPromised(const core::DataManager& world);
    void TouchOnce(platform::Engine& engine, double now);
    void Tap(platform::Engine& engine, double now);
    void SetRoute(glm::vec3 from, const Choice& choice);
    glm::vec2 SteerAlong(glm::vec3 position, double now);

    Goal _goal = Goal::None;
    const void* _target = nullptr;
    glm::vec3 _destination{0.0f};
    std::vector<glm::vec3> _route;  // waypoints left, the destination last
    double _nextDecisionAt = 0.0;

    // Getting unstuck: the best distance to the current waypoint and when it last improved.
    float _bestDistance = 1e9f;
    double _improvedAt = 0.0;

    // Stepping out of the counter and back in, so gold that landed after a handover gets handed.
    int _paymentSeen = 0;
    double _paymentSince = 0.0;
    double _reenterUntil = 0.0;

    double _touchedAt = -1.0;
    bool _released = false;
    double _panelSeenAt = -1.0;
    double _adSeenAt = -1.0;
    double _rewardedRetryAt = 0.0;
    platform::Random _random{7};
    CrewPilot _crew;
    BattlePilot _battle;
};

}  // namespace driftwood::autopilot
