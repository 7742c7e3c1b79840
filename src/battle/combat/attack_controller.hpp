// AttackController: a fighter's melee loop. Every half second it looks for the nearest collider
// tagged `targetTag` within `attackDetectionRange`, winds up (`attackDelay`), then strikes if the
// target is still within reach (range + 2) and alive, lowering its health by `damage`, pushing it
// and raising `hitEvent`; after `attackRecoverDelay` and another half second it looks again.
//
// Contract:
// - StartAttackProgress starts one loop (starting twice runs two); StopProgress (and OnDeath, meant
//   as the fighter's death listener) ends it at once, leaves attack mode and clears the focus target.
// - Target is the transform of the last struck (or aimed at) fighter's HealthController; it goes
//   back to null only when a search finds no tagged collider at all.
// - Every collider tagged `targetTag` is expected to carry a HealthController on its object or a
//   child; one without counts as a fighter that cannot be hit.
#pragma once

#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"

namespace driftwood::platform {
class Routine;
class Animator;
class GameObject;
class Transform;
}  // namespace driftwood::platform
namespace driftwood::characters {
class MovementController;
}

namespace driftwood::battle {

class HealthController;

// Carries the struck collider's object: the feedback router's hit channel.
using ObjectChannel = platform::Channel<platform::GameObject*>;

class AttackController : public platform::Component {
  public:
    static constexpr float kSearchPause = 0.5f;
    // A strike still lands this much beyond the search radius.
    static constexpr float kReachSlack = 2.0f;
    static constexpr float kPushStrength = 10.0f;

    std::string targetTag;
    platform::FloatRef attackDetectionRange = platform::FloatRef::Constant(1.5f);
    platform::Ref<platform::Animator> animationController;
    platform::Ref<characters::MovementController> movementController;
    platform::IntRef damage = platform::IntRef::Constant(10);
    // The fighter's own health: at 0 or less the loop neither searches nor strikes.
    platform::IntRef health = platform::IntRef::Constant(100);
    ObjectChannel* hitEvent = nullptr;
    // Template of the effect put on the struck fighter; empty: none.
    std::string hitParticle;
    platform::FloatRef attackDelay = platform::FloatRef::Constant(0.3f);
    platform::FloatRef attackRecoverDelay = platform::FloatRef::Constant(0.4f);

    bool AttackMode = false;

    platform::Transform* Target() const;

    void StartAttackProgress();
    void StopProgress();
    void OnDeath() { StopProgress(); }

  private:
    platform::Routine AttackProgress();
    void SetFocus(platform::GameObject* target);
    void Land(platform::Collider& struck, HealthController& target);

    platform::Ref<HealthController> _target;
};

}  // namespace driftwood::battle
