// CanvasGroupChain: the CanvasGroups on one object and its ancestors, nearest first, kept
// until a group is made or destroyed or the object or an ancestor is re-parented. A control
// asks for its effective interactable state every frame (its tint); this answers from the
// kept list instead of walking every component up the chain. The answers are CanvasGroup's.
#pragma once
#include <cstdint>
#include <vector>

namespace driftwood::platform {

class CanvasGroup;
class GameObject;

class CanvasGroupChain {
  public:
    bool Interactable(const GameObject& object) const;
    bool BlocksRaycasts(const GameObject& object) const;

  private:
    const std::vector<const CanvasGroup*>& GroupsOf(const GameObject& object) const;

    mutable std::vector<const CanvasGroup*> _groups;
    mutable const GameObject* _object = nullptr;
    mutable std::uint64_t _hierarchy = UINT64_MAX;
    mutable std::uint64_t _census = UINT64_MAX;
    mutable std::uint64_t _pose = UINT64_MAX;  // the object's WorldVersion
};

}  // namespace driftwood::platform
