// Button: raises onClick when tapped.
//
// A tap is a press and release over the button, routed by the EventSystem from Input; the renderer
// only writes Input and must not call Click() for those taps itself. Click() is the way for the
// game's scene wiring, the autopilot and tests to press a button: it does exactly what a tap does,
// and nothing when a tap could not work (see Selectable::IsInteractable: hidden, not interactable,
// or under a CanvasGroup that is not interactable or does not block raycasts).
#pragma once
#include <functional>

#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/ui/selectable.hpp"

namespace driftwood::platform {

class Button : public Selectable {
  public:
    // Listeners that may die before the button keep the Subscription Connect returns.
    Signal<> onClick;

    // For listeners that live as long as the button (a panel wiring its own buttons): the button
    // keeps the subscription.
    void AddListener(std::function<void()> listener);
    // Drops every listener, those connected with onClick.Connect included.
    void RemoveAllListeners();

    // Returns whether the click happened.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }

  private:
    SubscriptionBag _owned;
};

}  // namespace driftwood::platform
