// SeeThroughHint: a hint drawn over the world fades to a ghost while a watched character is drawn
// under it, so it never hides who stands there (the rival walking to the back of the deck), and
// comes back once he has moved on. It owns its own canvas group: whoever shows and hides the hint
// keeps theirs.
#pragma once
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace driftwood::platform

namespace driftwood::scenes {

class SeeThroughHint : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> area;  // the hint's plate on the screen
    platform::Ref<platform::CanvasGroup> group;   // over the plate, this component's alone
    platform::Ref<platform::Camera> camera;
    std::vector<platform::Ref<platform::GameObject>> bodies;
    float coveredAlpha = 0.25f;
    float fadePerSecond = 6.0f;  // alpha a second, real time

    // Whether a watched body is under the hint this frame.
    bool Covering() const { return _covering; }

    void LateUpdate() override;

  private:
    bool _covering = false;
};

}  // namespace driftwood::scenes
