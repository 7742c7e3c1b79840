// Selectable: state, interactability and tint.
#include "platform/ui/selectable.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

// Decides whether a control can take a tap and colours its graphic by state. Awake ensures a
// RectTransform and looks for a Graphic, LateUpdate looks again if there was none and writes
// CurrentTint, and OnDisable resets the tint.
void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const GameObject& o = gameObject();
    if (!_groups.Interactable(o) || !_groups.BlocksRaycasts(o)) return false;
    const RectTransform* r = o.GetComponent<RectTransform>();
    return !r || r->OnEnabledCanvas();
}

glm::vec4 Selectable::CurrentTint() const {
    // Narrower than IsInteractable: a group that stops blocking raycasts, or a disabled canvas,
    // prevents taps without showing the disabled colour.
    if (!interactable || !_groups.Interactable(gameObject())) return colors.disabled;
    return _pressed ? colors.pressed : colors.normal;
}

void Selectable::LateUpdate() {
    // The image may have been added after the control; no graphic made since the last look
    // means none to find.
    if (!targetGraphic && _noGraphicAt != Graphic::Census()) {
        targetGraphic = GetComponent<Graphic>();
        // Remembering the census spares a component search on each frame until that number
        // changes.
        if (!targetGraphic) _noGraphicAt = Graphic::Census();
    }
    if (Graphic* g = targetGraphic.Get()) g->tint = CurrentTint();
}

void Selectable::OnDisable() {
    // Without this, a control disabled mid-press would come back showing the pressed colour.
    _pressed = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = glm::vec4(1.0f);
}

}  // namespace driftwood::platform
