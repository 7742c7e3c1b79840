// Canvas scaling, world placement and draw order.
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

namespace {
// Turns canvas settings into scales, world positions and ordered widget lists. ScaleFactor and
// CanvasArea give the space widgets are laid out in, PlacementInWorld carries canvas points into
// the scene, and the static queries pick and sort root canvases. Results are worked out afresh on
// each call from the present hierarchy and settings. The counter here is the one piece of state
// canvases share: it numbers them as they are constructed, which settles ties in sorting.
std::uint64_t g_nextSerial = 1;

// Depth first, parent before children. An inactive object or a disabled nested canvas cuts off its
// whole subtree, while an object without a RectTransform adds nothing but still has its children
// visited. The root's own enabled state is left to the caller.
void CollectDrawOrder(const GameObject& object, std::vector<RectTransform*>& out, bool isRoot) {
    if (!object.activeSelf()) return;
    if (!isRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (RectTransform* r = object.GetComponent<RectTransform>()) out.push_back(r);
    for (const Transform* child : object.transform().Children())
        CollectDrawOrder(child->gameObject(), out, false);
}

// CollectDrawOrder, handing each widget the space its parent offers (what ChildSpaceOf finds).
void CollectResolvedDrawOrder(const GameObject& object, const RectTransform::Resolved& parentSpace,
                              std::vector<Canvas::Element>& out, bool isRoot) {
    if (!object.activeSelf()) return;
    if (!isRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // Without a RectTransform the parent's space passes through unchanged to the children.
    RectTransform::Resolved space = parentSpace;
    if (RectTransform* r = object.GetComponent<RectTransform>()) {
        space = isRoot ? r->Resolve() : r->ResolveIn(parentSpace);
        out.push_back({r, RectTransform::CanvasRectOf(space)});
    }
    for (const Transform* child : object.transform().Children())
        CollectResolvedDrawOrder(child->gameObject(), space, out, false);
}
}  // namespace

Canvas::Canvas() : _serial(g_nextSerial++) {}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

// A disabled canvas higher up still counts, so disabling a parent doesn't turn its nested canvases
// into roots.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFor(glm::vec2 screenSize, glm::vec2 reference, float match) {
    // Zero or negative sizes have no usable logarithm; returning 1 also keeps CanvasArea's
    // division by the scale finite.
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out. Reference 540×960 on a 1080×960
    // screen gives logs 1 and 0; match 0.5 yields 2^0.5, about 1.41, not the plain average 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    return ScaleFor(engine().input().screenSize, referenceResolution, matchWidthOrHeight);
}

UiRect Canvas::CanvasArea() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* r = GetComponent<RectTransform>();
        return {{0.0f, 0.0f}, r ? glm::max(r->sizeDelta, glm::vec2(0.0f)) : referenceResolution};
    }
    return {{0.0f, 0.0f}, engine().input().screenSize / ScaleFactor()};
}

glm::quat Canvas::WorldRotation(glm::quat cameraRotation) const {
    return billboard ? cameraRotation : transform().Rotation();
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 canvasPoint, glm::quat cameraRotation) const {
    return PlacementInWorld(cameraRotation).ToWorld(canvasPoint);
}

Canvas::WorldPlacement Canvas::PlacementInWorld(glm::quat cameraRotation) const {
    const RectTransform* r = GetComponent<RectTransform>();
    const glm::vec2 pivot = r ? r->pivot : glm::vec2(0.5f);
    // Rotated by the camera, so the offset runs along the view's right and up whatever way the
    // object faces.
    const glm::vec3 lift =
        billboard ? cameraRotation * glm::vec3(billboardOffset.x, billboardOffset.y, 0.0f) : glm::vec3(0.0f);
    WorldPlacement p;
    p.origin = transform().Position() + lift;
    p.rotation = WorldRotation(cameraRotation);
    p.scale = transform().LossyScale();
    // This canvas point lands on the origin: 540×960 with a centred pivot gives (270, 480).
    p.pivotPoint = CanvasArea().size * pivot;
    // A floating label grows whole with the player's text size, badge and all, around its pivot.
    p.worldScale = billboard ? worldScale * engine().accessibility().TextScale() : worldScale;
    return p;
}

glm::vec3 Canvas::WorldPlacement::ToWorld(glm::vec2 canvasPoint) const {
    const glm::vec2 fromPivot = canvasPoint - pivotPoint;
    const glm::vec3 local{fromPivot.x * worldScale, -fromPivot.y * worldScale, 0.0f};
    // Scale comes before rotation, so it stretches along the canvas's own axes. At worldScale 0.01
    // and unit scale, a point 100 units below the pivot sits 1 metre down the plane.
    return origin + rotation * (scale * local);
}

std::vector<RectTransform*> Canvas::ElementsInDrawOrder() const {
    std::vector<RectTransform*> out;
    if (IsActiveAndEnabled()) CollectDrawOrder(gameObject(), out, true);
    return out;
}

void Canvas::ElementRectsInDrawOrder(std::vector<Element>& out) const {
    // Cleared even when the canvas is hidden, so a reused vector never keeps the previous call's
    // widgets.
    out.clear();
    // The area passed in matters only for a root without a RectTransform; otherwise the walk
    // resolves the root itself.
    if (IsActiveAndEnabled()) CollectResolvedDrawOrder(gameObject(), {CanvasArea(), {}}, out, true);
}

std::vector<Canvas*> Canvas::ScreenCanvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->renderMode == RenderMode::ScreenSpace && c->isRootCanvas()) out.push_back(c);
    // std::sort may reorder equals, so the unique serial keeps canvases of equal sortOrder from
    // swapping between calls.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->_serial < b->_serial;
    });
    return out;
}

std::vector<Canvas*> Canvas::WorldCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->renderMode == RenderMode::WorldSpace && !c->hiddenByLayout &&
            c->isRootCanvas())
            out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b) { return a->_serial < b->_serial; });
    return out;
}

}  // namespace driftwood::platform
