// Laying the world's labels out so none covers another.
#include "platform/ui/world_label_layout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

namespace {

struct PlacedLabel {
    Canvas* canvas;
    float distance;
    UiRect rect;           // on screen where its object puts it
    float pixelsPerMetre;  // across the camera's view, at the label
    bool anchorOnScreen;   // its object is in view
    glm::vec2 lastOffset;  // pixels (y down) the layout moved it by last frame
};

bool LabelsMeet(const UiRect& a, const UiRect& b, float gap) {
    return a.min.x < b.max().x + gap && b.min.x < a.max().x + gap && a.min.y < b.max().y + gap &&
           b.min.y < a.max().y + gap;
}

}  // namespace

void WorldLabelLayout::LateUpdate() {
    _moved = 0;
    for (const Ref<Canvas>& left : _hidden)
        if (Canvas* c = left.Get()) c->hiddenByLayout = false;
    _hidden.clear();
    const Camera* camera = nullptr;
    engine().ForEachObjectOfType<Camera>([&](const Camera* c) {
        if (!camera && c->enabled()) camera = c;
    });
    std::vector<Canvas*> canvases = Canvas::WorldCanvases(engine());
    if (!camera) {
        for (Canvas* c : canvases) c->billboardOffset = glm::vec2(0.0f);
        return;
    }
    const CameraProjection view = CameraProjection::Of(*camera, engine().input().screenSize);
    const glm::quat rotation = camera->transform().Rotation();
    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    std::vector<PlacedLabel> labels;
    std::vector<Canvas::Element> elements;
    for (Canvas* canvas : canvases) {
        const glm::vec2 last = canvas->billboardOffset;
        canvas->billboardOffset = glm::vec2(0.0f);
        if (!canvas->billboard) continue;
        if (const auto* group = canvas->gameObject().GetComponent<CanvasGroup>();
            group && group->alpha <= 0.01f)
            continue;
        // What the label draws: the union of its shown widgets (the canvas may be larger).
        UiRect rect{glm::vec2(0.0f), glm::vec2(-1.0f)};
        bool whole = true;
        const Canvas::WorldPlacement placement = canvas->PlacementInWorld(rotation);
        canvas->ElementRectsInDrawOrder(elements);
        for (const Canvas::Element& element : elements) {
            if (&element.rect->gameObject() == &canvas->gameObject()) continue;
            const UiRect& c = element.canvasRect;
            for (glm::vec2 corner :
                 {c.min, c.max(), glm::vec2(c.min.x, c.max().y), glm::vec2(c.max().x, c.min.y)}) {
                const auto p = view.WorldToScreen(placement.ToWorld(corner));
                if (!p) {
                    whole = false;
                    break;
                }
                if (rect.size.x < 0.0f) {
                    rect = {*p, glm::vec2(0.0f)};
                } else {
                    const glm::vec2 lo = glm::min(rect.min, *p), hi = glm::max(rect.max(), *p);
                    rect = {lo, hi - lo};
                }
            }
        }
        if (!whole || rect.size.x <= 0.0f) continue;
        const glm::vec3 at = canvas->transform().Position();
        const auto a = view.WorldToScreen(at), b = view.WorldToScreen(at + up);
        if (!a || !b) continue;
        const bool inView =
            a->x >= 0.0f && a->x <= view.screenSize.x && a->y >= 0.0f && a->y <= view.screenSize.y;
        const float pixelsPerMetre = std::max(glm::length(*b - *a), 1e-3f);
        labels.push_back({canvas, glm::length(at - eye), rect, pixelsPerMetre, inView,
                          glm::vec2(last.x, -last.y) * pixelsPerMetre});
    }
    std::sort(labels.begin(), labels.end(),
              [](const PlacedLabel& x, const PlacedLabel& y) { return x.distance < y.distance; });
    std::vector<UiRect> placed;
    placed.reserve(labels.size() + keepClear.size());
    const float scale = view.screenSize.y / 960.0f;
    for (const UiRect& taken : keepClear) placed.push_back({taken.min * scale, taken.size * scale});
    const glm::vec2 screen = view.screenSize;
    // How far a span [lo, hi] must move to lie inside [gap, size - gap]; 0 when it cannot.
    auto into = [this](float lo, float hi, float size) {
        if (hi - lo >= size - 2.0f * gapPixels) return 0.0f;
        if (lo < gapPixels) return gapPixels - lo;
        if (hi > size - gapPixels) return size - gapPixels - hi;
        return 0.0f;
    };
    for (PlacedLabel& label : labels) {
        if (label.canvas->crowdLabel) {
            // Straight over its fighter, or half its width to either side, climbed over whatever
            // is already there by at most two rows: never far from its fighter. The side it took
            // last frame wins a tie, so it does not hop about.
            const glm::vec2 size = label.rect.size;
            // Two rows, with room for the nearer bars below being drawn a little larger.
            const float aside = 0.5f * size.x + gapPixels, reach = 2.25f * (size.y + gapPixels);
            std::optional<glm::vec2> best;
            float bestCost = 0.0f;
            for (const float x : {0.0f, -aside, aside}) {
                UiRect tried{label.rect.min + glm::vec2(x, 0.0f), size};
                bool clear = false;
                for (int step = 0; step < 8 && label.rect.min.y - tried.min.y <= reach; ++step) {
                    const UiRect* hit = nullptr;
                    for (const UiRect& other : placed)
                        if (LabelsMeet(tried, other, gapPixels)) {
                            hit = &other;
                            break;
                        }
                    if (!hit) {
                        clear = true;
                        break;
                    }
                    tried.min.y = hit->min.y - gapPixels - size.y;
                }
                const float climb = label.rect.min.y - tried.min.y;
                if (!clear || climb > reach) continue;
                const float cost =
                    climb + std::abs(x) - (std::abs(x - label.lastOffset.x) < 1.0f ? 2.0f : 0.0f);
                if (!best || cost < bestCost) best = glm::vec2(x, -climb), bestCost = cost;
            }
            if (!best) {
                label.canvas->hiddenByLayout = true;
                _hidden.emplace_back(label.canvas);
                continue;
            }
            if (*best != glm::vec2(0.0f)) {
                label.canvas->billboardOffset = {best->x / label.pixelsPerMetre,
                                                 -best->y / label.pixelsPerMetre};
                ++_moved;
            }
            placed.push_back({label.rect.min + *best, size});
            continue;
        }
        UiRect rect = label.rect;
        glm::vec2 offset(0.0f);  // pixels, x right and y down
        // Whole on screen when its object is in view: slid in from the edge it sticks out of.
        if (label.anchorOnScreen) {
            glm::vec2 slide{into(rect.min.x, rect.max().x, screen.x),
                            into(rect.min.y, rect.max().y, screen.y)};
            if (glm::length(slide) <= maxSlide * label.pixelsPerMetre) {
                offset = slide;
                rect.min += slide;
            }
        }
        // Clear of the nearer ones: climbed over them, or (when that would leave the screen's
        // top) dropped under them; each step clears one.
        const float limit = maxLift * label.pixelsPerMetre;
        float moved = 0.0f;  // pixels, y down
        for (const float way : {-1.0f, 1.0f}) {
            UiRect tried = rect;
            float by = 0.0f;
            bool clear = false;
            for (int step = 0; step < 8; ++step) {
                const UiRect* hit = nullptr;
                for (const UiRect& other : placed)
                    if (LabelsMeet(tried, other, gapPixels)) {
                        hit = &other;
                        break;
                    }
                if (!hit) {
                    clear = true;
                    break;
                }
                const float stepBy = way < 0.0f ? hit->min.y - gapPixels - tried.max().y
                                                : hit->max().y + gapPixels - tried.min.y;
                by += stepBy;
                tried.min.y += stepBy;
            }
            const bool inside = tried.min.y >= gapPixels && tried.max().y <= view.screenSize.y - gapPixels;
            if (clear && std::abs(by) <= limit && (inside || by == 0.0f)) {
                moved = by;
                rect = tried;
                break;
            }
        }
        offset.y += moved;
        if (offset != glm::vec2(0.0f)) {
            // Screen pixels to metres along the camera's right and up (y down on screen).
            label.canvas->billboardOffset = {offset.x / label.pixelsPerMetre,
                                             -offset.y / label.pixelsPerMetre};
            ++_moved;
        }
        placed.push_back(rect);
    }
}

}  // namespace driftwood::platform
