// DuelGoods: the goods on the duel's deck. While the match runs, goods leap aboard from the sea
// one by one and land at random spots of the middle band; landed goods lie loose until a captain
// picks one up. Goods knocked off a back fly to where they fall and lie loose again.
//
// Contract:
// - Loose goods are items in no stack, children of this object; TakeNearest hands one over (it
//   leaves the loose set at once), and the taker adds it to a stack.
// - Goods still in the air are not loose; they count against maxLooseGoods so the deck never
//   floods.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "frontend/duel_settings.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::stacks {
class StackItem;
}

namespace driftwood::frontend {

class DuelGoods : public platform::Component {
  public:
    DuelSettings settings;

    void StartArrivals();
    void StopArrivals();

    // One good leaps aboard now (what the arrival routine does each interval).
    void Arrive();
    // The loose good nearest to `at` within `reach` (ground distance), taken out of the loose set;
    // null when none is that close.
    stacks::StackItem* TakeNearest(glm::vec3 at, float reach);
    // A good knocked off a back: it flies to `landing` (kept on the deck) and lies loose there.
    void Drop(stacks::StackItem& item, glm::vec3 landing);

    // Loose goods now, in the order they landed.
    std::vector<stacks::StackItem*> Loose() const;

  private:
    platform::Routine ArrivalProgress();
    glm::vec3 FreeSpot();
    void Fly(stacks::StackItem& item, glm::vec3 landing, float height, float seconds);
    void Land(stacks::StackItem& item);

    std::vector<platform::Ref<stacks::StackItem>> _loose;
    int _inTheAir = 0;
    platform::RoutineHandle _arrivals;
};

}  // namespace driftwood::frontend
