// CalculateMaxSignPosition: lifts a stack's max sign by a fixed step per stack-size upgrade
// level, so the sign stays above a stack that grows taller.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::stacks {

class CalculateMaxSignPosition : public platform::Component {
  public:
    platform::Ref<platform::GameObject> target;   // the sign
    platform::SharedInt* upgradeIndex = nullptr;  // that stack's size upgrade level
    float stepOffset = 0.3f;                      // height per level

    void Start() override;
    // Base height plus one step per current level.
    void Place();

  private:
    glm::vec3 _baseLocalPosition{0.0f};
    platform::Subscription _levelChanged;
};

}  // namespace driftwood::stacks
