// ItemVisibilityController: hides, shows or destroys a stack's items, for templates to bind to
// a stack's landing or removal notification (coins that vanish as they land, a bin that eats
// what it receives).
#pragma once
#include "platform/objects/component.hpp"

namespace driftwood::stacks {

class StackItem;

class ItemVisibilityController : public platform::Component {
  public:
    void HideItem(StackItem& item);
    void ShowItem(StackItem& item);
    // Destroyed at the end of the frame; take it out of its stack first if the stack should
    // not keep counting it.
    void KillItem(StackItem& item);
};

}  // namespace driftwood::stacks
