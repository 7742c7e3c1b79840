// Goal pointer: choosing the goal, then placing the arrow on screen or on its edge.
#include "onboarding/goal_pointer_view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <limits>

#include "characters/crew_controller.hpp"
#include "economy/store_controller.hpp"
#include "economy/unlock_point.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::onboarding {

using namespace platform;

namespace {

// The arrow's disc, in reference pixels.
constexpr float GoalPointerDiscSize = 76.0f;
// How often the arrow beside an in-view goal looks again for a spot that covers nothing.
constexpr double SpotCheckSeconds = 0.25;

// Grows `rect` (an empty one has size -1) to hold `p`.
void GoalPointerGrow(UiRect& rect, glm::vec2 p) {
    // A negative width marks a rect that holds nothing yet. The first point replaces it outright,
    // so the placeholder corner at (0, 0) never counts as covered. Points (10, 20) and then (4,
    // 30) give min (4, 20) and size (6, 10).
    if (rect.size.x < 0.0f) {
        rect = {p, glm::vec2(0.0f)};
        return;
    }
    const glm::vec2 lo = glm::min(rect.min, p), hi = glm::max(rect.max(), p);
    rect = {lo, hi - lo};
}

// Adds up the area shared with each rect, so where two rects overlap the shared part counts twice.
// The zero total at which SpotBeside stops looking relies on Intersect giving no area for rects
// that do not meet.
float GoalPointerOverlap(const UiRect& a, const std::vector<UiRect>& rects) {
    float area = 0.0f;
    for (const UiRect& r : rects) {
        const UiRect i = a.Intersect(r);
        area += i.size.x * i.size.y;
    }
    return area;
}

}  // namespace

UiRect GoalPointerView::ScreenRect(float screenHeight) const {
    // Sizes are given for a screen 960 high and scale with its height: at 1920 the disc is 152
    // pixels wide. LateUpdate uses the same divisor for its scale, and the two must agree.
    const float side = GoalPointerDiscSize * screenHeight / 960.0f;
    return {_screen - glm::vec2(0.5f * side), glm::vec2(side)};
}

std::vector<UiRect> GoalPointerView::CoveredRects(const CameraProjection& view,
                                                  glm::quat cameraRotation) const {
    std::vector<UiRect> out;
    auto addRenderers = [&](const GameObject& root) {
        UiRect rect{glm::vec2(0.0f), glm::vec2(-1.0f)};
        // One rect wraps all enabled renderers under the root. It can therefore include empty
        // space between separate parts, which errs toward keeping the arrow further away.
        for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled()) continue;
            const glm::mat4 m = r->transform().LocalToWorld();
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i pick the signs of a unit cube's corner: i = 5 gives
                // (0.5, -0.5, 0.5). Size and offset are applied in the renderer's local space,
                // before the matrix takes the corner to the world.
                const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                if (const auto p =
                        view.WorldToScreen(glm::vec3(m * glm::vec4(r->offset + c * r->size, 1.0f))))
                    GoalPointerGrow(rect, *p);
            }
        }
        // The width is still -1 only when no corner could be projected; such an object adds no
        // rect. A rect of zero width is kept.
        if (rect.size.x >= 0.0f) out.push_back(rect);
    };
    for (const Ref<GameObject>& slot : slots)
        if (slot && slot->activeInHierarchy()) addRenderers(*slot);
    if (const characters::CrewController* who = player.Get()) addRenderers(who->gameObject());
    for (const Canvas* canvas : Canvas::WorldCanvases(engine())) {
        const UiRect area = canvas->CanvasArea();
        UiRect rect{glm::vec2(0.0f), glm::vec2(-1.0f)};
        for (glm::vec2 corner : {area.min, area.min + glm::vec2(area.size.x, 0.0f),
                                 area.min + glm::vec2(0.0f, area.size.y), area.max()})
            if (const auto p = view.WorldToScreen(canvas->CanvasToWorld(corner, cameraRotation)))
                GoalPointerGrow(rect, *p);
        if (rect.size.x >= 0.0f) out.push_back(rect);
    }
    return out;
}

// Scores 24 candidate spots by how much they would cover and takes the cheapest, starting from the
// one taken last time. It writes both _spot and angle, and the spot it returns is in screen
// pixels.
glm::vec2 GoalPointerView::SpotBeside(glm::vec2 goal, const std::vector<UiRect>& covered, glm::vec2 lo,
                                      glm::vec2 hi, float scale, float& angle) {
    // Above first (the arrow pointing down at the goal), then the sides, then below; nearer first.
    static constexpr glm::vec2 Directions[] = {{0, -1},       {-1, 0}, {1, 0},        {-0.7f, -0.7f},
                                               {0.7f, -0.7f}, {0, 1},  {-0.7f, 0.7f}, {0.7f, 0.7f}};
    static constexpr float Distances[] = {60.0f, 110.0f, 170.0f};
    constexpr int Count = static_cast<int>(std::size(Directions) * std::size(Distances));
    const float side = GoalPointerDiscSize * scale;
    auto spot = [&](int i) {
        // The index runs through all eight directions at one distance before moving outward. For i
        // = 10, 10 % 8 = 2 is the right side and 10 / 8 = 1 is 110 reference pixels, so at scale 2
        // the spot lies 220 pixels right of the goal.
        const glm::vec2 d = Directions[static_cast<std::size_t>(i) % std::size(Directions)];
        const float distance = Distances[static_cast<std::size_t>(i) / std::size(Directions)];
        return goal + d * distance * scale;
    };
    // The tested box is wider than the disc by 10 reference pixels on each side, the same reach as
    // the bob in LateUpdate. Change one and the other has to follow. The limits are checked
    // against the spot's centre alone.
    auto cost = [&](glm::vec2 at) {
        if (at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y)
            return std::numeric_limits<float>::max();
        // Room for the bob too.
        return GoalPointerOverlap(
            {at - glm::vec2(0.5f * side + 10.0f * scale), glm::vec2(side + 20.0f * scale)}, covered);
    };
    int best = _spot;
    float bestCost = cost(spot(_spot));
    // A last spot that covers nothing skips the loop, even if an earlier candidate is clear as
    // well. Otherwise only a strictly lower cost replaces the best, so ties keep the last spot or
    // the earlier candidate, and with every candidate out of bounds the last spot stays.
    for (int i = 0; i < Count && bestCost > 0.0f; ++i) {
        const float c = cost(spot(i));
        if (c < bestCost) best = i, bestCost = c;
    }
    _spot = best;
    const glm::vec2 at = spot(best), toward = goal - at;
    angle = std::atan2(toward.y, toward.x);
    return at;
}

GameObject* GoalPointerView::Goal() const {
    const characters::CrewController* who = player.Get();
    // With no player there is nothing to measure distance from, and a held hidden flag means no
    // goal at all, so callers must expect null.
    if (!who || (hidden && hidden->Value())) return nullptr;
    const glm::vec3 at = who->transform().Position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](GameObject& o) {
        const float d = glm::length(o.transform().Position() - at);
        if (d < bestDistance) bestDistance = d, best = &o;
    };
    const stacks::StackController* bag = who->bagStack.Get();
    // A full bag settles the choice here: if no store exists the result is null, and the unlock
    // points are not considered.
    if (bag && bag->IsFull()) {
        engine().ForEachObjectOfType<economy::StoreController>(
            [&](economy::StoreController* store) { consider(store->gameObject()); });
        return best;
    }
    const int coins = gold ? gold->Value() : 0;
    engine().ForEachObjectOfType<economy::UnlockPoint>([&](economy::UnlockPoint* point) {
        const core::UnlockPointData* d = point->data;
        // Only the unpaid rest has to be covered. A point priced 50 with 30 already paid qualifies
        // at 20 coins but not at 19. Without a gold source the player counts as having none.
        if (!d || d->rewarded || d->unlockGoldAmount - d->paidAmount > coins) return;
        consider(point->gameObject());
    });
    return best;
}

void GoalPointerView::LateUpdate() {
    RectTransform* arrow = pointer.Get();
    const characters::CrewController* who = player.Get();
    if (!arrow || !who) return;
    const glm::vec3 position = who->transform().Position();
    // Stillness is judged by the distance moved since the previous frame. One step of 0.002 or
    // more sets the count back to zero, so idleSeconds must pass without a break.
    _idle = glm::length(position - _lastPosition) < 0.002f
                ? _idle + static_cast<float>(engine().time().deltaTime)
                : 0.0f;
    _lastPosition = position;

    GameObject* goal = Goal();
    const Camera* camera = nullptr;
    engine().ForEachObjectOfType<Camera>([&](const Camera* c) {
        if (!camera && c->enabled()) camera = c;
    });
    _showing = false;
    bool beside = false;
    if (goal && camera) {
        const glm::vec2 screen = engine().input().screenSize;
        const CameraProjection view = CameraProjection::Of(*camera, screen);
        const glm::vec3 aim = goal->transform().Position() + glm::vec3(0, goalHeight, 0);
        const float scale = screen.y / 960.0f;
        // Screen y grows downward, so the top inset belongs to the lower bound. On a 1080 by 1920
        // screen with no insets the scale is 2 and the margin 96 pixels, which gives lo (96, 96)
        // and hi (984, 1824).
        const glm::vec2 lo{screen.x * keepClear.left + edgeMargin * scale,
                           screen.y * keepClear.top + edgeMargin * scale};
        const glm::vec2 hi{screen.x * (1.0f - keepClear.right) - edgeMargin * scale,
                           screen.y * (1.0f - keepClear.bottom) - edgeMargin * scale};
        std::optional<glm::vec2> p = view.WorldToScreen(aim);
        const bool inView = p && p->x >= lo.x && p->x <= hi.x && p->y >= lo.y && p->y <= hi.y;
        float angle = glm::half_pi<float>();  // pointing down at a goal in view
        // A goal in view while the player has not idled long enough matches neither branch, so
        // _showing stays false and the arrow is hidden.
        if (inView && _idle >= idleSeconds) {
            const double now = engine().time().unscaledTime;
            if (_spotChosenAt < 0.0 || now - _spotChosenAt >= SpotCheckSeconds) {
                const glm::vec2 spot =
                    SpotBeside(*p, CoveredRects(view, camera->transform().Rotation()), lo, hi, scale, angle);
                // Kept relative to the goal's projection, so between checks the arrow follows the
                // goal across the screen without measuring the covered rects again.
                _spotOffset = spot - *p;
                _spotAngle = angle;
                _spotChosenAt = now;
            }
            const glm::vec2 at = *p + _spotOffset;
            angle = _spotAngle;
            beside = true;
            // It bobs toward the goal and back, never into what it keeps clear of.
            const float bob =
                10.0f * scale * std::sin(static_cast<float>(engine().time().unscaledTime) * 5.0f);
            _screen = at + glm::vec2(std::cos(angle), std::sin(angle)) * bob;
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
            // _screen is in pixels while the anchored position is in canvas units, hence the
            // division by the canvas scale.
            arrow->SetAnchoredPosition(_screen / factor);
            arrow->transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
        }
    }
    // _spot is not reset, so the fresh choice still tries the previous side first.
    if (!beside) _spotChosenAt = -1.0;  // shown beside a goal again: a spot at once
    arrow->gameObject().SetActive(_showing);
}

}  // namespace driftwood::onboarding
