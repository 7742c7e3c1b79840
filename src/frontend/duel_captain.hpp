// DuelCaptain: one captain of the duel — the carrier part beside his steering (an IInput on the
// same object) and his movement. While the match runs he picks up loose goods he walks over, as
// long as his back stack has room, and hands his whole landed load over on his own counter's mat:
// one delivery, one score.
//
// Contract:
// - OnDelivered(points, where) is raised once per hand-over, with the sum of the items' points
//   and the counter's world position; the items fly onto the counter and are gone when they land.
// - KnockOff takes the last landed item off his back (a bump) and hands it to the caller.
#pragma once
#include <glm/glm.hpp>

#include "frontend/match_result_type.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class GameObject;
class Rigidbody;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks
namespace driftwood::characters {
class IInput;
}

namespace driftwood::frontend {

class DuelGoods;

class DuelCaptain : public platform::Component {
  public:
    Team team = Team::Blue;
    platform::Ref<stacks::StackController> bag;
    platform::Ref<platform::GameObject> counter;          // the mat's centre
    platform::Ref<stacks::StackController> counterStack;  // where handed goods fly
    platform::Ref<DuelGoods> goods;
    float pickupReach = 0.75f;
    float counterReach = 1.1f;
    float handOverSeconds = 0.5f;

    platform::Signal<int, glm::vec3> OnDelivered;

    // Picking up and handing over only happen while playing.
    void SetPlaying(bool playing);
    bool playing() const { return _playing; }

    int deliveries() const { return _deliveries; }
    int Carried() const;  // landed and flying in
    bool BagFull() const;
    bool AtCounter() const;
    glm::vec3 Position() const;
    glm::vec3 CounterPosition() const;
    // The steering on this object; null when there is none.
    characters::IInput* Input() const;

    stacks::StackItem* KnockOff();

    void Start() override;
    void Update() override;

  private:
    void PickUp();
    void HandOver();

    bool _playing = false;
    int _deliveries = 0;
    double _nextHandOverAt = 0.0;
    platform::Subscription _landedOnCounter;
    mutable platform::Ref<platform::Component> _input;
};

}  // namespace driftwood::frontend
