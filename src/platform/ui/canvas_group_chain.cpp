// CanvasGroupChain: the kept list, and the combination rules of CanvasGroup over it.
#include "platform/ui/canvas_group_chain.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace driftwood::platform {

namespace {
// As CanvasGroup combines them: enabled groups that are not being destroyed, nearest first,
// up to one that ignores its parents. Enabled and destroying are read now, not kept.
template <class Field>
bool AllHold(const std::vector<const CanvasGroup*>& groups, Field field) {
    for (const CanvasGroup* g : groups) {
        if (g->IsBeingDestroyed() || !g->enabled()) continue;
        if (!(g->*field)) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}
}  // namespace

const std::vector<const CanvasGroup*>& CanvasGroupChain::GroupsOf(const GameObject& object) const {
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    const std::uint64_t census = CanvasGroup::Census();
    const Transform& own = object.transform();
    // Something is re-parented somewhere most frames (items landing on stacks); the object's own
    // pose tells whether that was above it.
    if (_object == &object && _census == census && (_hierarchy == hierarchy || _pose == own.WorldVersion()))
        return _groups;
    _groups.clear();
    for (const Transform* t = &own; t; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (const CanvasGroup* g = ComponentTypes::Cast<CanvasGroup>(c.get())) _groups.push_back(g);
    _object = &object;
    _hierarchy = hierarchy;
    _census = census;
    own.LocalToWorld();  // a clean pose, so a re-parent above from now on changes its version
    _pose = own.WorldVersion();
    return _groups;
}

bool CanvasGroupChain::Interactable(const GameObject& object) const {
    return AllHold(GroupsOf(object), &CanvasGroup::interactable);
}

bool CanvasGroupChain::BlocksRaycasts(const GameObject& object) const {
    return AllHold(GroupsOf(object), &CanvasGroup::blocksRaycasts);
}

}  // namespace driftwood::platform
