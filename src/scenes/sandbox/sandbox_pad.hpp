// SandboxPad: a trigger pad that lights up while a "Player" stands on it, counts visits and
// chimes on each one.
#pragma once
#include <functional>

#include "platform/objects/component.hpp"
#include "platform/rendering/material.hpp"

namespace driftwood::scenes {

class SandboxPad : public platform::Component {
  public:
    platform::MaterialPtr material;
    glm::vec4 idleColor{0.25f, 0.35f, 0.45f, 1.0f};
    glm::vec4 litColor{0.3f, 0.95f, 0.5f, 1.0f};
    std::function<void()> onVisit;

    int visits() const { return _visits; }
    bool lit() const { return _inside > 0; }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    int _visits = 0;
    int _inside = 0;
};

}  // namespace driftwood::scenes
