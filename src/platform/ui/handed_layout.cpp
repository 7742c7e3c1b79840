// Left-handed mirroring of a screen's side widgets.
#include "platform/ui/handed_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

// Flips the side-anchored children of a canvas while the left-handed layout is on and flips them
// back when it goes off. Mirror undoes itself when applied twice, so _mirrored records which rects
// are flipped and keeps the per-frame Apply from flipping them again. Anchors and pivot at x = 1
// with offset -20 become 0, 0 and +20.
void HandedLayout::Mirror(RectTransform& rect) {
    const float minX = rect.anchorMin.x;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - minX;
    rect.pivot.x = 1.0f - rect.pivot.x;
    const glm::vec2 at = rect.anchoredPosition();
    rect.SetAnchoredPosition({-at.x, at.y});
}

// Anchors 0 and 1 have their middle at 0.5 and stay put; both at 1 give 1 and count as a side.
bool HandedLayout::HangsFromASide(const RectTransform& rect) {
    const float middle = 0.5f * (rect.anchorMin.x + rect.anchorMax.x);
    return std::abs(middle - 0.5f) > 1e-3f;
}

void HandedLayout::Start() {
    Apply();
}

void HandedLayout::Update() {
    Apply();
}

void HandedLayout::Apply() {
    const bool left = engine().accessibility().leftHanded();
    // Dead Refs go first because the loop below dereferences without checking.
    std::erase_if(_mirrored, [](const Ref<RectTransform>& r) { return !r; });
    if (!left) {
        for (const Ref<RectTransform>& r : _mirrored) Mirror(*r);
        _mirrored.clear();
        return;
    }
    for (Transform* child : transform().Children()) {
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const bool done = std::any_of(_mirrored.begin(), _mirrored.end(),
                                      [rect](const Ref<RectTransform>& r) { return r.Get() == rect; });
        // Once mirrored a widget hangs from the other side: the list, not its anchors, says so.
        if (done || !HangsFromASide(*rect)) continue;
        Mirror(*rect);
        _mirrored.emplace_back(rect);
    }
}

}  // namespace driftwood::platform
