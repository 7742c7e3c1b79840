// The hit flash.
#include "battle/crew_mesh_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::battle {

void CrewMeshController::Start() {
    // A fighter made after the battle start was announced (the enemy raft's crew) would miss it:
    // with no lists of its own it takes its body's renderers as they are now.
    if (renderers.empty()) OnBattleStart();
    platform::Ref<CrewMeshController> self(this);
    _healthChanged = health.OnChangedWithHistory([self](const platform::IntChange& change) {
        if (self && change.newValue > 0 && change.newValue < change.oldValue)
            self->ShowHitEffect(self->hitMaterial);
    });
}

void CrewMeshController::OnBattleStart() {
    // Emptying both lists keeps a second battle from adding every renderer twice and keeps the
    // indices paired.
    renderers.clear();
    baseMaterials.clear();
    for (platform::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        renderers.emplace_back(renderer);
        baseMaterials.push_back(renderer->material);
    }
}

void CrewMeshController::ShowHitEffect(const platform::MaterialPtr& material) {
    for (auto& renderer : renderers)
        if (renderer) renderer->material = material;
    // Each hit sets the time anew: hits at 1.00 s and 1.10 s restore the materials at 1.25 s.
    _backToBaseTime = engine().time().time + FlashSeconds;
    _flashing = true;
}

void CrewMeshController::Update() {
    // On at creation with a back-to-base time of 0: the first frame puts the base materials on.
    if (!_flashing || engine().time().time < _backToBaseTime) return;
    for (std::size_t i = 0; i < renderers.size() && i < baseMaterials.size(); ++i)
        if (renderers[i]) renderers[i]->material = baseMaterials[i];
    _flashing = false;
}

}  // namespace driftwood::battle
