// EventSystem: hit testing and the press / drag / release routing.
#include "platform/ui/event_system.hpp"

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace driftwood::platform {

namespace {

// Turns the frame's pointer state into presses, drags and clicks on widgets. Hit testing searches
// the canvases for the top-most rect that catches a tap, and a climb from there finds the nearest
// enabled control or scroll view. Classify settles once per frame whether the touch belongs to the
// UI, and BeginPress relies on that answer. What a press found stays in _press, as Refs looked up
// again at each use, until EndPress turns it into a pick, an end of scrolling or a click.
bool CatchesTaps(const GameObject& o) {
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    for (const Selectable* s : o.GetComponents<Selectable>())
        if (s->enabled()) return true;
    const ScrollRect* scroll = o.GetComponent<ScrollRect>();
    return scroll && scroll->enabled();
}

// Reverse draw order: later siblings first, children before their parent.
RectTransform* HitIn(const GameObject& o, glm::vec2 p, bool isRoot) {
    if (!o.activeSelf()) return nullptr;
    // A disabled nested canvas takes its whole subtree out of the hit test. The root is exempt,
    // having been chosen by ScreenCanvasesInDrawOrder.
    if (!isRoot)
        if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return nullptr;
    RectTransform* r = o.GetComponent<RectTransform>();
    // Rows scrolled out of the viewport still have rects that may contain the point, so a point
    // outside the clip rect rejects the whole subtree at once.
    if (const ScrollRect* s = o.GetComponent<ScrollRect>();
        s && s->enabled() && s->clipContent && r && !r->ScreenRect().Contains(p))
        return nullptr;
    const auto& children = o.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (RectTransform* hit = HitIn((*it)->gameObject(), p, false)) return hit;
    if (r && CatchesTaps(o) && r->ScreenRect().Contains(p) && CanvasGroup::EffectiveBlocksRaycasts(o))
        return r;
    return nullptr;
}

// Starts at the hit object itself. Disabled components are passed over and the climb goes on; the
// root canvas's own object is still searched before the loop stops.
template <class T>
T* NearestAbove(const RectTransform& hit) {
    for (const Transform* t = &hit.transform(); t; t = t->Parent()) {
        for (T* c : t->gameObject().GetComponents<T>())
            if (c->enabled()) return c;
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

float ScaleOf(const Component& c) {
    const RectTransform* r = c.GetComponent<RectTransform>();
    const Canvas* root = r ? r->rootCanvas() : nullptr;
    return root ? root->ScaleFactor() : 1.0f;
}

// Up and down again inside one frame: the old touch ends before the new one begins.
bool ReleaseBeforePress(const Input& in) {
    // A tap that begins and ends inside one frame has pointerDown false, so it is not matched here
    // and is handled as press, then release.
    return in.pointerReleased && in.pointerPressed && in.pointerDown;
}

}  // namespace

RectTransform* EventSystem::Raycast(glm::vec2 p) const {
    const std::vector<Canvas*> canvases = Canvas::ScreenCanvasesInDrawOrder(engine());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (RectTransform* hit = HitIn((*it)->gameObject(), p, true)) return hit;
    return nullptr;
}

Selectable* EventSystem::SelectableAt(glm::vec2 p) const {
    RectTransform* hit = Raycast(p);
    return hit ? NearestAbove<Selectable>(*hit) : nullptr;
}

// A list left open on an inactive or disabled dropdown does not count, so it cannot swallow
// presses.
Dropdown* EventSystem::OpenDropdown() const {
    for (Dropdown* d : engine().FindObjectsOfType<Dropdown>())
        if (d->isOpen() && d->IsActiveAndEnabled()) return d;
    return nullptr;
}

InputField* EventSystem::focusedInputField() const {
    for (InputField* f : engine().FindObjectsOfType<InputField>())
        if (f->isFocused()) return f;
    return nullptr;
}

bool EventSystem::IsPointerOverUi() const {
    if (OpenDropdown()) return true;
    return Raycast(engine().input().pointerPosition) != nullptr;
}

bool EventSystem::ModalOpen() const {
    const glm::vec2 screen = engine().input().screenSize;
    // Fractions of the screen: on 540 x 960 the first corner is tested at (10.8, 19.2). Different
    // widgets may catch the five points; one miss is enough for false.
    for (const glm::vec2 at : {glm::vec2(0.5f, 0.5f), glm::vec2(0.02f, 0.02f), glm::vec2(0.98f, 0.02f),
                               glm::vec2(0.02f, 0.98f), glm::vec2(0.98f, 0.98f)})
        if (!Raycast(at * screen)) return false;
    return true;
}

void EventSystem::Classify() const {
    const std::uint64_t frame = engine().time().frameCount;
    // Later callers in the frame must get the first answer: once BeginPress has closed a list, a
    // new raycast could decide differently.
    if (_classifiedFrame == frame) return;
    _classifiedFrame = frame;
    // The release frame still belongs to the touch, so ownership is dropped only at the next
    // frame's classification.
    if (_touchEnding) _touchOnUi = _touchEnding = false;
    const Input& in = engine().input();
    _consumed = false;
    _pressOnUi = false;
    // The old touch's ownership is saved in _consumed before the new press overwrites _touchOnUi.
    // A UI touch replaced by a world press in one frame thus gives _consumed true and _pressOnUi
    // false.
    if (ReleaseBeforePress(in)) {
        _consumed = _touchOnUi;
        _touchOnUi = false;
    }
    if (in.pointerPressed) {
        _pressOnUi = OpenDropdown() != nullptr || Raycast(in.pointerPosition) != nullptr;
        _touchOnUi = _pressOnUi;
    }
    if (_touchOnUi && (in.pointerPressed || in.pointerDown || in.pointerReleased)) _consumed = true;
    if (in.pointerReleased && !in.pointerDown) _touchEnding = true;
}

bool EventSystem::PressLandedOnUi() const {
    Classify();
    return _pressOnUi;
}

bool EventSystem::PointerConsumedThisFrame() const {
    Classify();
    return _consumed;
}

void EventSystem::Update() {
    // Must come before BeginPress, which reads _pressOnUi.
    Classify();
    const Input& in = engine().input();
    const bool releaseFirst = ReleaseBeforePress(in);
    // pointerPosition already belongs to the new touch, so the old one ends where it was last
    // seen.
    if (releaseFirst) EndPress(_press.lastPosition);
    if (in.pointerPressed) BeginPress(in.pointerPosition);
    if (in.pointerDown && _press.active) Drag(in.pointerPosition);
    if (in.pointerReleased && !releaseFirst) EndPress(in.pointerPosition);
}

void EventSystem::UnfocusFieldsExcept(const InputField* keep) const {
    for (InputField* f : engine().FindObjectsOfType<InputField>())
        if (f != keep && f->isFocused()) f->Unfocus();
}

void EventSystem::BeginPress(glm::vec2 at) {
    _press = {};
    _press.active = true;
    _press.pressPosition = _press.lastPosition = at;
    // The touch went to the world (classification decides, so the joystick and the widgets never
    // both take one touch).
    if (!_pressOnUi) {
        UnfocusFieldsExcept(nullptr);
        return;
    }
    if (Dropdown* open = OpenDropdown()) {
        // The press only records the option; EndPress picks it if the finger lifts over the same
        // one.
        if (const int option = open->OptionAt(at); option >= 0) {
            _press.list = open;
            _press.option = option;
            UnfocusFieldsExcept(nullptr);
            return;
        }
        // A tap on the dropdown itself closes it through its click; anywhere else closes it now.
        if (SelectableAt(at) != open) {
            // Returning with no target recorded keeps the widget beneath from being clicked by the
            // tap that closed the list.
            open->Hide();
            UnfocusFieldsExcept(nullptr);
            return;
        }
    }
    RectTransform* hit = Raycast(at);
    Selectable* target = hit ? NearestAbove<Selectable>(*hit) : nullptr;
    ScrollRect* scroll = hit ? NearestAbove<ScrollRect>(*hit) : nullptr;
    // The cast gives null for anything but an input field, which unfocuses every field; a pressed
    // field keeps its focus.
    UnfocusFieldsExcept(dynamic_cast<InputField*>(target));
    if (scroll) _press.scroll = scroll;
    // The scroll view is recorded before this test, so a drag can start on a control that is not
    // interactable.
    if (target && target->IsInteractable()) {
        _press.target = target;
        target->SetPressed(true);
        target->OnPointerDown({at, at, {0.0f, 0.0f}});
    }
}

void EventSystem::Drag(glm::vec2 at) {
    PointerEventData e{at, _press.pressPosition, at - _press.lastPosition};
    if (e.delta == glm::vec2(0.0f)) return;
    Selectable* target = _press.target.Get();
    // A control that wants drags takes the movement first, so the scroll view around it does not
    // start scrolling.
    if (target && target->WantsDrag()) {
        target->OnDrag(e);
    } else if (ScrollRect* scroll = _press.scroll.Get()) {
        // Measured from the press position, not per frame. With a threshold of 10 and a canvas
        // scale of 2, the finger must be 20 screen pixels away.
        if (!_press.scrolling && glm::length(at - _press.pressPosition) >= dragThreshold * ScaleOf(*scroll)) {
            _press.scrolling = true;
            scroll->OnBeginDrag();
            if (target) target->SetPressed(false);
            _press.target.Reset();
            target = nullptr;
            // The content follows the finger from where it went down.
            e.delta = at - _press.pressPosition;
        }
        // The first scroll event carries the whole travel: at scale 1, moves of 4, 4 and 4 pixels
        // deliver 12 on the third, and later events only their own step.
        if (_press.scrolling) scroll->OnDrag(e);
    }
    _press.lastPosition = at;
    if (target && !target->WantsDrag()) target->SetPressed(SelectableAt(at) == target);
}

void EventSystem::EndPress(glm::vec2 at) {
    if (!_press.active) return;
    // _press is emptied before any callback runs, so handlers already see no pressed control.
    const Press press = std::move(_press);
    _press = {};
    const PointerEventData e{at, press.pressPosition, at - press.lastPosition};
    if (Dropdown* list = press.list.Get(); list && list->isOpen() && list->OptionAt(at) == press.option)
        list->Pick(press.option);
    // Sent only if Drag crossed the threshold, which pairs it with OnBeginDrag.
    if (ScrollRect* scroll = press.scroll.Get(); scroll && press.scrolling) scroll->OnEndDrag();
    if (Selectable* target = press.target.Get()) {
        target->SetPressed(false);
        target->OnPointerUp(e);
        // Tested after OnPointerUp, so a control which that call made non-interactable gets no
        // click.
        if (SelectableAt(at) == target && target->IsInteractable()) target->OnPointerClick(e);
    }
}

}  // namespace driftwood::platform
