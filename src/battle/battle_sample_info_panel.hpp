// BattleSampleInfoPanel: the map raft's panel for players in the "battle" sample: treasure only,
// no danger level. The rewarded raft shows its advertisement badge and reward.
#pragma once

#include "battle/i_enemy_info_panel.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Canvas;
class Text;
}  // namespace driftwood::platform

namespace driftwood::battle {

class BattleSampleInfoPanel : public platform::Component, public IEnemyInfoPanel {
  public:
    platform::Ref<platform::Text> adsRewardInfo;
    platform::Ref<platform::Text> goldAmount;
    platform::Ref<platform::GameObject> infoObject;
    platform::Ref<platform::GameObject> adInfoObject;
    platform::Ref<platform::Canvas> canvas;

    void Awake() override;
    void FillInfo(core::ChapterStatus& chapterStatus, bool isRewarded, bool isAlreadyDefeated,
                  int index) override;
    void Hide() override;
};

}  // namespace driftwood::battle
