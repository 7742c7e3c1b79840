// Arrows on the screen's edge toward what is out of view.
#include "scenes/raft/edge_pointers.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::scenes {

using namespace platform;

// Each frame, points arrows from a fixed pool at the targets that are out of view. It takes the
// first enabled camera, asks `targets` for the list, projects each target to screen pixels, and
// gives the next free arrow to each one outside the view. Arrows are dealt out in list order, so
// the same arrow may serve another target in the next frame, and earlier targets keep their place
// when two would meet. Arrows left over are switched off at the end.
void EdgePointers::LateUpdate() {
    const Camera* camera = nullptr;
    engine().ForEachObjectOfType<Camera>([&](const Camera* c) {
        if (!camera && c->enabled()) camera = c;
    });
    // An unset `targets` must be caught here, because calling an empty std::function throws.
    const bool show = camera && targets && !(hidden && hidden->Value());
    std::vector<GameObject*> wanted = show ? targets() : std::vector<GameObject*>{};
    std::vector<glm::vec2> placed;
    const glm::vec2 screen = engine().input().screenSize;
    // Margins and spacing are given for a screen 960 pixels high: at 1920 the scale is 2, so a
    // margin of 40 becomes 80 pixels.
    const float scale = screen.y / 960.0f;
    const glm::vec2 lo{screen.x * keepClear.left + edgeMargin * scale,
                       screen.y * keepClear.top + edgeMargin * scale};
    const glm::vec2 hi{screen.x * (1.0f - keepClear.right) - edgeMargin * scale,
                       screen.y * (1.0f - keepClear.bottom) - edgeMargin * scale};
    const glm::vec2 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
    std::size_t used = 0;
    if (camera) {
        const CameraProjection view = CameraProjection::Of(*camera, screen);
        for (GameObject* target : wanted) {
            if (!target || used >= pointers.size()) continue;
            RectTransform* arrow = pointers[used].Get();
            if (!arrow) continue;
            const auto p = view.WorldToScreen(target->transform().Position() + glm::vec3(0, targetHeight, 0));
            // The two axes differ: x is tested against the whole screen, y against the safe area.
            // A target under the top HUD therefore gets an arrow, while one in the side margin
            // counts as seen.
            if (p && p->x >= 0.0f && p->x <= screen.x && p->y >= lo.y && p->y <= hi.y) continue;
            // Behind the camera the projection mirrors: straight down is the safe guess.
            glm::vec2 dir = p ? *p - centre : glm::vec2(0.0f, 1.0f);
            if (glm::length(dir) < 1e-3f) dir = {0.0f, 1.0f};
            // The factor that brings a projected target back to the box's edge; the axis that hits
            // first wins. With half = (200, 300) and dir = (400, 300) the factors are 0.5 and 1,
            // so the arrow sits at (200, 150) from the centre, on the right edge. The 1e9 stands
            // in for a division by nearly zero.
            const float t = std::min(std::abs(dir.x) > 1e-4f ? half.x / std::abs(dir.x) : 1e9f,
                                     std::abs(dir.y) > 1e-4f ? half.y / std::abs(dir.y) : 1e9f);
            glm::vec2 at = centre + dir * std::min(t, 1.0f);
            // Along the edge it sits on, past any arrow already there.
            const bool sideEdge = std::abs(std::abs(at.x - centre.x) - half.x) < 1.0f;
            for (int tries = 0; tries < 4; ++tries) {
                bool clear = true;
                for (const glm::vec2& other : placed)
                    if (glm::length(other - at) < spacing * scale) clear = false;
                if (clear) break;
                // Steps one spacing forward, or back when that would pass the end: with a step of
                // 72 and hi.y = 850, y = 800 goes to 728.
                if (sideEdge)
                    at.y = at.y + spacing * scale > hi.y ? at.y - spacing * scale : at.y + spacing * scale;
                else
                    at.x = at.x + spacing * scale > hi.x ? at.x - spacing * scale : at.x + spacing * scale;
            }
            placed.push_back(at);
            const Canvas* canvas = arrow->canvas();
            const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
            // `at` is in screen pixels but the rect works in canvas units, hence the division.
            arrow->SetAnchoredPosition(at / factor);
            // Screen y runs down, so a direction of (0, 1) gives 90 degrees.
            arrow->transform().SetLocalRotation(glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1)));
            arrow->gameObject().SetActive(true);
            ++used;
        }
    }
    _showing = static_cast<int>(used);
    // With no camera or while hidden, `used` is still 0, so this loop clears the whole pool.
    for (std::size_t i = used; i < pointers.size(); ++i)
        if (RectTransform* arrow = pointers[i].Get()) arrow->gameObject().SetActive(false);
}

}  // namespace driftwood::scenes
