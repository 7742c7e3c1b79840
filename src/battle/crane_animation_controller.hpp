// CraneAnimationController: hooks the metal factory's crane animation calls: the ingot on the
// hook appears while the crane carries it.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::battle {

class CraneAnimationController : public platform::Component {
  public:
    platform::Ref<platform::GameObject> metalObjectProp;

    void EnableProp();
    void DisableProp();
};

}  // namespace driftwood::battle
