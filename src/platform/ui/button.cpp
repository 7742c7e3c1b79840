// Button clicks.
#include "platform/ui/button.hpp"

namespace driftwood::platform {

void Button::AddListener(std::function<void()> listener) {
    _owned += onClick.Connect(std::move(listener));
}

// The owned subscriptions go first, while their signal still exists; the fresh signal then drops
// listeners connected directly.
void Button::RemoveAllListeners() {
    _owned.Clear();
    onClick = Signal<>{};
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace driftwood::platform
