// CanvasGroup: combining the groups of an object's ancestors.
#include "platform/ui/canvas_group.hpp"

#include "platform/objects/game_object.hpp"

namespace driftwood::platform {

namespace {
// Calls `visit` for each enabled group from `object` upward, stopping after one that ignores its
// parents; `visit` returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        // Asked by every control every frame: walk the components in place, no list.
        for (const auto& c : t->gameObject().Components()) {
            if (c->IsBeingDestroyed()) continue;
            const CanvasGroup* g = ComponentTypes::Cast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::Show(bool setAlpha) {
    if (setAlpha) alpha = 1.0f;
    interactable = blocksRaycasts = true;
}

void CanvasGroup::Hide(bool setAlpha) {
    if (setAlpha) alpha = 0.0f;
    interactable = blocksRaycasts = false;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace driftwood::platform
