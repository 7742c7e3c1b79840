// RectTransform resolution against the parent chain, and re-parenting that respects anchors.
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace driftwood::platform {

namespace {

// What a child of `object` is laid out in: the root canvas's area, the object's own rect, or (for
// a plain object in between) whatever its nearest laid-out ancestor offers.
RectTransform::Resolved ChildSpaceOf(const GameObject* object) {
    // Climbs from the object itself until something supplies a space. A RectTransform met first
    // ends the climb, and its Resolve() calls back here for its own parent, so one call resolves
    // the whole chain of ancestors above it.
    for (const GameObject* o = object; o;
         o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->CanvasArea(), {}};
        if (const RectTransform* r = o->GetComponent<RectTransform>()) return r->Resolve();
    }
    // Reached when no ancestor has a root canvas or a RectTransform: the widget is laid out on a
    // 540×960 area at scale 1.
    return {UiRect{{0.0f, 0.0f}, {540.0f, 960.0f}}, {}};
}

const GameObject* ParentObject(const GameObject& object) {
    const Transform* p = object.transform().Parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Only x and y belong to layout, so the local z is read back and kept.
    const glm::vec3 p = transform().LocalPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // With the pivot on the anchor, a zero position puts the widget flush with that point. At
    // {1,1} the pivot is the parent's bottom-right corner and the rect extends up and left from
    // it.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // The position makes up for the pivot's share of the shrink. In a parent 540 wide with left
    // 20, right 40 and pivot 0.5, sizeDelta is -60 and the size 480; the position is 20 - 30 =
    // -10, so the pivot lands at 260 and the left edge at 20. The current pivot goes into this
    // sum, so set it before calling: changing it afterwards shifts the rect.
    const glm::vec2 insets{left + right, top + bottom};
    sizeDelta = -insets;
    SetAnchoredPosition(glm::vec2(left, top) - insets * pivot);
}

void RectTransform::StretchTop(float height) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 0.0f};
    // With the pivot's y at the top edge, a later change of height moves only the bottom edge.
    pivot = {0.5f, 0.0f};
    sizeDelta = {0.0f, height};
    SetAnchoredPosition({0.0f, 0.0f});
}

RectTransform::Resolved RectTransform::Resolve() const {
    const GameObject& self = gameObject();
    // A root canvas takes its rect from CanvasArea(), so the anchors, sizeDelta and scale on that
    // object play no part.
    if (const Canvas* c = self.GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->CanvasArea(), {}};
    return ResolveIn(ChildSpaceOf(ParentObject(self)));
}

RectTransform::Resolved RectTransform::ResolveIn(const Resolved& parent) const {
    const glm::vec2 ps = parent.local.size;
    // Negative sizes stop at zero: a stretched widget with sizeDelta -120 in a parent 100 wide
    // gets width 0, not -20.
    const glm::vec2 size = glm::max(ps * (anchorMax - anchorMin) + sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotAt =
        parent.local.min + ps * glm::mix(anchorMin, anchorMax, pivot) + anchoredPosition();
    const glm::vec2 s = glm::vec2(transform().LocalScale());
    Resolved out;
    out.local = {pivotAt - size * pivot, size};
    // Own scale about the pivot, on top of the parent's mapping.
    out.frame.origin = parent.frame.origin + parent.frame.scale * pivotAt * (glm::vec2(1.0f) - s);
    // Together with the origin above, this keeps the pivot still. With an unscaled parent, pivotAt
    // 100 and scale 2, the origin is -100: point 100 maps to 100 and point 110 to 120. Children
    // resolve through this frame, so they inherit the scale.
    out.frame.scale = parent.frame.scale * s;
    return out;
}

glm::vec2 RectTransform::Size() const {
    return Resolve().local.size;
}

void RectTransform::SetSizeAlongAxis(int axis, float size) {
    const glm::vec2 ps = ChildSpaceOf(ParentObject(gameObject())).local.size;
    // Solves the size formula in ResolveIn for sizeDelta, so the result depends on the parent's
    // size at this moment. An axis stretched over a 540 parent and asked for 500 gets -40; with
    // anchors together, sizeDelta is the size itself.
    sizeDelta[axis] = size - ps[axis] * (anchorMax[axis] - anchorMin[axis]);
}

UiRect RectTransform::CanvasRect() const {
    return CanvasRectOf(Resolve());
}

UiRect RectTransform::CanvasRectOf(const Resolved& r) {
    // A negative scale swaps the corners, so the minimum and the absolute difference are taken to
    // keep the returned size from going negative.
    const glm::vec2 a = r.frame.Apply(r.local.min);
    const glm::vec2 b = r.frame.Apply(r.local.max());
    return {glm::min(a, b), glm::abs(b - a)};
}

UiRect RectTransform::ScreenRect() const {
    const Canvas* root = rootCanvas();
    return CanvasRect().Scaled(root ? root->ScaleFactor() : 1.0f);
}

glm::vec2 RectTransform::CanvasScale() const {
    return Resolve().frame.scale;
}

float RectTransform::ScreenScale() const {
    const Canvas* root = rootCanvas();
    // Uses the vertical scale alone, without its sign, so a mirrored widget still gets a positive
    // factor.
    return std::abs(CanvasScale().y) * (root ? root->ScaleFactor() : 1.0f);
}

float RectTransform::RotationRadians() const {
    float angle = 0.0f;
    for (const GameObject* o = &gameObject(); o; o = ParentObject(*o)) {
        // Stops before adding the root canvas's own rotation; ScreenTurn ends its walk at the same
        // place.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        angle += glm::roll(o->transform().LocalRotation());
    }
    return angle;
}

glm::mat3 RectTransform::ScreenTurn() const {
    glm::mat3 turn(1.0f);
    const RectTransform* pivotOwner = this;
    for (const GameObject* o = &gameObject(); o; o = ParentObject(*o)) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        if (const RectTransform* r = o->GetComponent<RectTransform>()) pivotOwner = r;
        const float angle = glm::roll(o->transform().LocalRotation());
        // Skipping near-zero turns also saves resolving the pivot owner's ScreenRect, which climbs
        // the hierarchy again.
        if (std::abs(angle) <= 1e-4f) continue;
        // A plain object in between has no pivot: it turns about the nearest laid-out one below.
        const UiRect rect = pivotOwner->ScreenRect();
        const glm::vec2 pivotAt = rect.min + rect.size * pivotOwner->pivot;
        // The last column of the matrix is pivotAt minus its rotated self, which leaves the pivot
        // fixed. For a quarter turn (cs 0, sn 1), a point one unit right of the pivot moves to one
        // unit below it.
        const float cs = std::cos(angle), sn = std::sin(angle);
        // Column-major: about pivotAt, x toward y.
        const glm::mat3 about{cs,
                              sn,
                              0.0f,
                              -sn,
                              cs,
                              0.0f,
                              pivotAt.x - cs * pivotAt.x + sn * pivotAt.y,
                              pivotAt.y - sn * pivotAt.x - cs * pivotAt.y,
                              1.0f};
        // Multiplying on the left applies the ancestor's turn after those below it. The pivots
        // come from unturned rects, so this order matters: reversed, an ancestor would turn the
        // point before the child's pivot was used.
        turn = about * turn;
    }
    return turn;
}

std::optional<UiRect> RectTransform::ScreenClipRect() const {
    std::optional<UiRect> clip;
    // The walk starts at the parent, so a scroll view does not clip itself. With nested views the
    // intersection shrinks at each one, while an empty optional means that nothing clips.
    for (const GameObject* o = ParentObject(gameObject()); o; o = ParentObject(*o)) {
        const ScrollRect* scroll = o->GetComponent<ScrollRect>();
        if (!scroll || !scroll->enabled() || !scroll->clipContent) continue;
        const RectTransform* viewport = o->GetComponent<RectTransform>();
        if (!viewport) continue;
        const UiRect r = viewport->ScreenRect();
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

glm::vec2 RectTransform::CanvasPivotPosition() const {
    const Resolved r = Resolve();
    return r.frame.Apply(r.local.min + r.local.size * pivot);
}

void RectTransform::SetCanvasPivotPosition(glm::vec2 canvasPoint) {
    MoveByCanvasDelta(canvasPoint - CanvasPivotPosition());
}

glm::vec2 RectTransform::CanvasToParentDelta(glm::vec2 canvasDelta) const {
    // Divides by the parent's scale, not this widget's own, because anchoredPosition is measured
    // in the parent's space: under a parent scaled by 2, a canvas distance of 30 becomes 15. An
    // axis scaled to almost nothing gives 0 instead of a huge or infinite step, so the widget
    // stays put on that axis.
    const glm::vec2 scale = ChildSpaceOf(ParentObject(gameObject())).frame.scale;
    glm::vec2 local{0.0f};
    for (int axis = 0; axis < 2; ++axis)
        local[axis] = std::abs(scale[axis]) > 1e-6f ? canvasDelta[axis] / scale[axis] : 0.0f;
    return local;
}

void RectTransform::MoveByCanvasDelta(glm::vec2 canvasDelta) {
    SetAnchoredPosition(anchoredPosition() + CanvasToParentDelta(canvasDelta));
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = ParentObject(*o))
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first Canvas: each one found higher up replaces the last, leaving the
    // outermost.
    for (const GameObject* o = &gameObject(); o; o = ParentObject(*o))
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

bool RectTransform::OnEnabledCanvas() const {
    for (const GameObject* o = &gameObject(); o; o = ParentObject(*o))
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

void RectTransform::SetParent(RectTransform* parent, bool keepCanvasPosition) {
    // Must be read before the parent changes, because resolution follows the current chain; read
    // afterwards, the move below would be zero. Only the pivot point is restored: size and scale
    // follow the new parent.
    const glm::vec2 at = CanvasPivotPosition();
    transform().SetParent(parent ? &parent->transform() : nullptr, false);
    if (keepCanvasPosition) SetCanvasPivotPosition(at);
}

int RectTransform::SiblingIndex() const {
    return transform().SiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    Transform* parent = transform().Parent();
    if (!parent) return;
    // A copy, because the loops below change the parent's child list while going through this one.
    std::vector<Transform*> order = parent->Children();
    const int count = static_cast<int>(order.size());
    index = std::clamp(index, 0, count - 1);
    const int current = SiblingIndex();
    if (current == index) return;
    // Removing first makes `index` the final position. Moving A to 2 in A B C D gives B C D, then
    // B C A D.
    order.erase(order.begin() + current);
    order.insert(order.begin() + index, &transform());
    // Transform only appends children, so the siblings pass through a holder that sits under the
    // same parent (same activity: no enable/disable hooks fire) and come back in the new order.
    GameObject& holder = engine().CreateObject("(reorder)", parent);
    for (Transform* t : order) t->SetParent(&holder.transform(), false);
    for (Transform* t : order) t->SetParent(parent, false);
    // The holder was appended before the siblings came back, so it sits ahead of them. Detaching
    // it here puts their indices right without depending on when Destroy takes effect.
    holder.transform().SetParent(nullptr, false);
    engine().Destroy(&holder);
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

}  // namespace driftwood::platform
