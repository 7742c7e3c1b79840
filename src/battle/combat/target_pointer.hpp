// TargetPointer: a marker over the current target of one attack loop (the player's). The
// component's own object moves to the target; `pointer` (a child) shows only while there is one.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::battle {

class AttackController;

class TargetPointer : public platform::Component {
  public:
    platform::Ref<AttackController> attackController;
    platform::Ref<platform::GameObject> pointer;

    void Update() override;
};

}  // namespace driftwood::battle
