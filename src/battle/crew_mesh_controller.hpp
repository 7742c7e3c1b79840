// CrewMeshController: flashes a fighter's body in the hit material for 0.15 s whenever it loses
// health and stays alive (a killing hit and any gain show nothing; hits in quick succession
// extend the flash).
//
// Contract: `health` must be a shared value; the component listens from Start on. The scene
// wires OnBattleStart, which takes the fighter's renderers and their materials of that moment as
// the ones to restore; a controller left with no renderers takes them at Start.
#pragma once
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/rendering/material.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class MeshRenderer;
}

namespace driftwood::battle {

class CrewMeshController : public platform::Component {
  public:
    static constexpr float FlashSeconds = 0.15f;

    std::vector<platform::Ref<platform::MeshRenderer>> renderers;
    std::vector<platform::MaterialPtr> baseMaterials;
    platform::MaterialPtr hitMaterial = platform::MakeMaterial("Hit", {1.0f, 1.0f, 1.0f, 1.0f});
    platform::IntRef health;

    void Start() override;
    void Update() override;
    void OnBattleStart();
    void ShowHitEffect(const platform::MaterialPtr& material);

  private:
    platform::Subscription _healthChanged;
    double _backToBaseTime = 0.0;
    bool _flashing = true;
};

}  // namespace driftwood::battle
