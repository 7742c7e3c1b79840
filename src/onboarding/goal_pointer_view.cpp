// Goal pointer: choosing the goal, then placing the arrow on screen or on its edge.
#include "onboarding/goal_pointer_view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "characters/crew_controller.hpp"
#include "economy/store_controller.hpp"
#include "economy/unlock_point.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::onboarding {

using namespace platform;

GameObject* GoalPointerView::Goal() const {
    const characters::CrewController* who = player.Get();
    if (!who) return nullptr;
    const glm::vec3 at = who->transform().Position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](GameObject& o) {
        const float d = glm::length(o.transform().Position() - at);
        if (d < bestDistance) bestDistance = d, best = &o;
    };
    const stacks::StackController* bag = who->bagStack.Get();
    if (bag && bag->IsFull()) {
        for (economy::StoreController* store : engine().FindObjectsOfType<economy::StoreController>())
            consider(store->gameObject());
        return best;
    }
    const int coins = gold ? gold->Value() : 0;
    for (economy::UnlockPoint* point : engine().FindObjectsOfType<economy::UnlockPoint>()) {
        const core::UnlockPointData* d = point->data;
        if (!d || d->rewarded || d->unlockGoldAmount - d->paidAmount > coins) continue;
        consider(point->gameObject());
    }
    return best;
}

void GoalPointerView::LateUpdate() {
    RectTransform* arrow = pointer.Get();
    const characters::CrewController* who = player.Get();
    if (!arrow || !who) return;
    const glm::vec3 position = who->transform().Position();
    _idle = glm::length(position - _lastPosition) < 0.002f
                ? _idle + static_cast<float>(engine().time().deltaTime)
                : 0.0f;
    _lastPosition = position;

    GameObject* goal = Goal();
    const Camera* camera = nullptr;
    for (const Camera* c : engine().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        camera = c;
        break;
    }
    _showing = false;
    if (goal && camera) {
        const glm::vec2 screen = engine().input().screenSize;
        const CameraProjection view = CameraProjection::Of(*camera, screen);
        const glm::vec3 aim = goal->transform().Position() + glm::vec3(0, goalHeight, 0);
        const float scale = screen.y / 960.0f;
        const glm::vec2 lo{screen.x * keepClear.left + edgeMargin * scale,
                           screen.y * keepClear.top + edgeMargin * scale};
        const glm::vec2 hi{screen.x * (1.0f - keepClear.right) - edgeMargin * scale,
                           screen.y * (1.0f - keepClear.bottom) - edgeMargin * scale};
        std::optional<glm::vec2> p = view.WorldToScreen(aim);
        const bool inView = p && p->x >= lo.x && p->x <= hi.x && p->y >= lo.y && p->y <= hi.y;
        float angle = glm::half_pi<float>();  // pointing down at a goal in view
        if (inView && _idle >= idleSeconds) {
            const float bob =
                10.0f * scale * std::sin(static_cast<float>(engine().time().unscaledTime) * 5.0f);
            _screen = *p - glm::vec2(0.0f, 44.0f * scale + bob);
            _showing = true;
        } else if (!inView) {
            // Behind the camera the projection mirrors: aim from the player's side instead.
            const glm::vec2 centre = 0.5f * (lo + hi);
            glm::vec2 dir = p ? *p - centre : glm::vec2(0.0f, 1.0f);
            if (glm::length(dir) < 1e-3f) dir = {0.0f, 1.0f};
            const glm::vec2 half = 0.5f * (hi - lo);
            const float t = std::min(std::abs(dir.x) > 1e-4f ? half.x / std::abs(dir.x) : 1e9f,
                                     std::abs(dir.y) > 1e-4f ? half.y / std::abs(dir.y) : 1e9f);
            _screen = centre + dir * std::min(t, 1.0f);
            angle = std::atan2(dir.y, dir.x);
            _showing = true;
        }
        if (_showing) {
            const Canvas* canvas = arrow->canvas();
            const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
            arrow->SetAnchoredPosition(_screen / factor);
            arrow->transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
        }
    }
    arrow->gameObject().SetActive(_showing);
}

}  // namespace driftwood::onboarding
