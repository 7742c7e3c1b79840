// GameManager: the raft scene's root controller. It wakes first, builds the world from the
// saved state, binds the ground gold, offers interstitials between battles with a countdown,
// opens the publisher's settings, and saves whenever the app pauses or the scene ends.
// Instance names it while its scene lives, for tools that look at a running game (the autopilot,
// the browser host); the game's own components get what they need from the scene's wiring.
#pragma once
#include <memory>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::stacks {
class StackController;
}
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::publisher {
class AdsInfoView;
class AdsManager;
class VKManager;
}  // namespace driftwood::publisher
namespace driftwood::battle {
class BattleFlow;
}

namespace driftwood::game {

class GameManager : public platform::Component {
  public:
    static GameManager* Instance;

    // Scene set-up fills these before the object wakes (the wiring an editor would do).
    std::unique_ptr<core::DataManager> dataManager;  // the run's world-state asset, owned for the scene
    platform::Ref<publisher::AdsInfoView> adsInfoView;
    platform::Ref<publisher::VKManager> facade;  // the publisher's: interstitials, settings
    platform::Ref<stacks::StackController> groundStack;
    platform::Ref<characters::OwnerController> owner;
    platform::Ref<battle::BattleFlow> battleFlow;  // the scene's battles, beside this on the root
    platform::SharedFloat* crewHrSpawnInterval = nullptr;
    const platform::IntList* crewPricingValueList = nullptr;
    std::vector<platform::Ref<platform::GameObject>> crewSpawnPoints;
    std::vector<platform::Ref<platform::GameObject>> slots;
    platform::SharedBool* isBattleMode = nullptr;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void Save();
    void ButtonSettings();

    int saveCount() const { return _saveCount; }

  private:
    platform::Routine InterstitialProgress();
    publisher::AdsManager* Ads() const;
    int _saveCount = 0;
};

}  // namespace driftwood::game
