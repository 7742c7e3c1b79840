// The full-stack sign.
#include "stacks/max_sign.hpp"

#include "platform/objects/game_object.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::stacks {

void MaxSign::Start() {
    // A sign hung under a stack watches that stack unless told otherwise.
    if (!stack)
        if (platform::Transform* parent = transform().Parent())
            stack = parent->gameObject().GetComponent<StackController>();
    Refresh();
}

void MaxSign::LateUpdate() {
    Refresh();
}

void MaxSign::Refresh() {
    platform::GameObject* sign = signObject.Get();
    StackController* watched = stack.Get();
    if (!sign || !watched) return;
    const bool full = watched->IsFull();
    if (sign->activeSelf() != full) sign->SetActive(full);
}

}  // namespace driftwood::stacks
