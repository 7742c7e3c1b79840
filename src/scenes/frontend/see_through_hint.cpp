// A hint that lets the characters under it show through.
#include "scenes/frontend/see_through_hint.hpp"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::scenes {

using namespace platform;

// Every frame this rebuilds the cover test from nothing: each active body's renderer boxes are
// projected to one screen rectangle, shrunk, and tested against the plate's. The alpha is the
// state that carries over, moving a step toward coveredAlpha or 1. With no camera or an inactive
// plate nothing covers, so the hint comes back; with no group or plate the call returns early and
// _covering keeps its last value.
void SeeThroughHint::LateUpdate() {
    CanvasGroup* fade = group.Get();
    const RectTransform* plate = area.Get();
    const Camera* eye = camera.Get();
    if (!fade || !plate) return;
    _covering = false;
    if (eye && plate->gameObject().activeInHierarchy()) {
        const CameraProjection view = CameraProjection::Of(*eye, engine().input().screenSize);
        const UiRect hint = plate->ScreenRect();
        for (const Ref<GameObject>& body : bodies) {
            if (!body || !body->activeInHierarchy()) continue;
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (const MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>()) {
                if (!r->enabled()) continue;
                const glm::mat4 m = r->transform().LocalToWorld();
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                    if (const auto p =
                            view.WorldToScreen(glm::vec3(m * glm::vec4(r->offset + c * r->size, 1.0f))))
                        lo = glm::min(lo, *p), hi = glm::max(hi, *p);
                }
            }
            // A body with no enabled renderer or no projected corner still has lo at 1e9 and hi at
            // -1e9, and is skipped here.
            if (lo.x >= hi.x) continue;
            // The boxes of round bodies overshoot them: a touch at a corner is no cover.
            const glm::vec2 inset = 0.1f * (hi - lo);
            lo += inset, hi -= inset;
            if (lo.x < hint.max().x && hint.min.x < hi.x && lo.y < hint.max().y && hint.min.y < hi.y)
                _covering = true;
        }
    }
    const float target = _covering ? coveredAlpha : 1.0f;
    const float step = fadePerSecond * static_cast<float>(engine().time().unscaledDeltaTime);
    // The clamp keeps a long frame from overshooting: at 0.05 s the default step is 0.3, so 1 goes
    // to 0.7, 0.4, then 0.25.
    fade->alpha =
        fade->alpha < target ? std::min(target, fade->alpha + step) : std::max(target, fade->alpha - step);
}

}  // namespace driftwood::scenes
