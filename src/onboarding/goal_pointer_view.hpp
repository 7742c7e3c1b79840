// GoalPointerView: says what to do next without words. An arrow on the screen points at the
// next goal: the store when the player's bag is full, else the nearest open unlock point that
// the player's gold can pay whole (advertisement points aside). While the goal is off screen
// the arrow sits on the screen's edge, pointing toward it; once the player has idled for
// `idleSeconds` it also shows beside a goal in view, bobbing toward it, at the first spot round
// it that covers no building, character or world badge (the store, a MAX sign). None shows while
// `hidden` holds (a battle: the points hide their prices and the queues wait). It changes no
// rule.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/camera/frustum_fit.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {
class GameObject;
class RectTransform;
struct CameraProjection;
}  // namespace driftwood::platform

namespace driftwood::characters {
class CrewController;
}

namespace driftwood::onboarding {

class GoalPointerView : public platform::Component {
  public:
    platform::Ref<characters::CrewController> player;
    // The raft's building slots: what is built on them stays uncovered.
    std::vector<platform::Ref<platform::GameObject>> slots;
    platform::SharedInt* gold = nullptr;
    platform::Ref<platform::RectTransform> pointer;  // the arrow, on a screen canvas
    float idleSeconds = 3.0f;
    float goalHeight = 2.2f;           // metres above the goal's base the arrow aims at
    float edgeMargin = 48.0f;          // reference pixels between the arrow and the screen edge
    platform::ScreenInsets keepClear;  // fractions of the screen the arrow stays out of
    const platform::SharedBool* hidden = nullptr;

    // The goal now (null: none), whether the arrow shows, and where (screen pixels).
    platform::GameObject* Goal() const;
    bool Showing() const { return _showing; }
    glm::vec2 ScreenPosition() const { return _screen; }
    // The arrow's disc on screen (pixels), for a screen of `screenHeight`.
    platform::UiRect ScreenRect(float screenHeight) const;

    void LateUpdate() override;

  private:
    // Screen rects of what the arrow must not cover: the buildings on the slots, the player and
    // every world canvas.
    std::vector<platform::UiRect> CoveredRects(const platform::CameraProjection& view,
                                               glm::quat cameraRotation) const;
    // The spot beside `goal` (screen pixels) the arrow takes, and its angle toward the goal.
    glm::vec2 SpotBeside(glm::vec2 goal, const std::vector<platform::UiRect>& covered, glm::vec2 lo,
                         glm::vec2 hi, float scale, float& angle);

    glm::vec3 _lastPosition{0.0f};
    int _spot = 0;  // the last spot taken, tried first so the arrow does not hop about
    // When the spot beside the goal was last chosen (unscaled seconds; below 0: choose at once),
    // and where it lay from the goal. Measuring what the arrow would cover projects every
    // building's meshes, so it is done a few times a second, not every frame.
    double _spotChosenAt = -1.0;
    glm::vec2 _spotOffset{0.0f};
    float _spotAngle = 0.0f;
    float _idle = 0.0f;
    bool _showing = false;
    glm::vec2 _screen{0.0f};
};

}  // namespace driftwood::onboarding
