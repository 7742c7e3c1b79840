// CrewPilot: the raft pilot's crew errands, played like a person would: stand on the hiring dock
// while a candidate can be paid, on the workshop's pad while its next level can be paid, in the
// workshop while a box waits that would arm the player better, carry the workshop's recipe goods
// to it while somebody aboard still lacks the weapon it makes, and buy an affordable upgrade (or one
// an advertisement pays for) through the upgrade panel's buttons.
//
// Contract: the raft pilot asks Decide once per decision, after the unlock points and before its
// own store and factory work, and TapUpgrades once per frame; CrewPilot never moves anything in the
// world itself, it only names a place to walk to or clicks buttons.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace driftwood::platform {
class Engine;
}
namespace driftwood::core {
class DataManager;
}
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::economy {
class UpgradeItem;
}

namespace driftwood::autopilot {

class CrewPilot {
  public:
    enum class Errand { Hire, WorkshopUpgrade, WorkshopFeed, Fetch };

    struct Choice {
        Errand errand = Errand::Hire;
        glm::vec3 destination{0.0f};
        const void* target = nullptr;
    };

    // `current`/`currentTarget`: the errand being followed, if any (kept while coins or goods last).
    // `reserve`: gold already promised to open unlock points.
    std::optional<Choice> Decide(platform::Engine& engine, core::DataManager& world,
                                 characters::OwnerController& owner, std::optional<Errand> current,
                                 const void* currentTarget, int reserve);
    // Opens the panel, buys one affordable upgrade (gold above `reserve`) and closes it again.
    void TapUpgrades(platform::Engine& engine, double now, int reserve);

  private:
    // An item to buy now: open, affordable above `reserve`, or paid by an advertisement.
    bool Worth(const economy::UpgradeItem* item, double now, int reserve) const;
    // The recipe good the workshop's inputs are shortest of; empty when no weapon is needed.
    std::string NeededGood(platform::Engine& engine, core::DataManager& world) const;

    bool _feeding = false;
    double _panelOpenedAt = -1.0;
    bool _bought = false;
    double _freeRetryAt = 0.0;
    // Seen at the last Decide: the first candidate's price, the workshop pad's, and whether the
    // workshop's next level still makes a better weapon.
    int _hireSaving = 0;
    int _padPrice = 0;
    bool _padMakesWeapons = false;
    static constexpr double kFreeRetrySeconds = 45.0;
};

}  // namespace driftwood::autopilot
