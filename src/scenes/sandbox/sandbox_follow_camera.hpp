// SandboxFollowCamera: keeps the camera above and behind a target, easing toward it. With a
// framed area it stands where the whole area shows inside the safe part of the screen, sliding
// toward the target only as far as that allows.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/camera/frustum_fit.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::scenes {

class SandboxFollowCamera : public platform::Component {
  public:
    platform::Ref<platform::GameObject> target;
    glm::vec3 offset{0.0f, 9.0f, -8.0f};  // without a framed area; its direction is the view's
    float sharpness = 5.0f;
    std::vector<glm::vec3> frameArea;  // world points kept on screen
    platform::ScreenInsets safeInsets;

    void Start() override;
    void LateUpdate() override;

  private:
    void Place(float blend);
    std::optional<glm::vec3> FramedPosition(glm::vec3 focus);

    // The fit is solved again only when the lens or the screen's shape changes.
    std::optional<platform::FrustumFit> _fit;
    float _fitFov = 0.0f, _fitAspect = 0.0f;
};

}  // namespace driftwood::scenes
