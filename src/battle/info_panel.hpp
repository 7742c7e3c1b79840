// InfoPanel: a map raft's enemy count, coloured against the player's own side (hired crew + the
// player), with one to three skulls telling the same, and its treasure in coins. The rewarded
// raft shows its advertisement badge and texts instead.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "battle/i_enemy_info_panel.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Canvas;
class Graphic;
class Text;
}  // namespace driftwood::platform

namespace driftwood::battle {

enum class DangerLevel { Safe = 1, Even = 2, Danger = 3 };

class InfoPanel : public platform::Component, public IEnemyInfoPanel {
  public:
    platform::Ref<platform::Text> dangerLevel;
    platform::Ref<platform::Text> goldAmount;
    platform::Ref<platform::Text> adsDangerInfo;
    platform::Ref<platform::Text> adsRewardInfo;
    glm::vec4 safeColor{0.35f, 0.85f, 0.4f, 1.0f};
    glm::vec4 dangerColor{0.95f, 0.3f, 0.25f, 1.0f};
    platform::Ref<platform::GameObject> infoObject;
    platform::Ref<platform::GameObject> adInfoObject;
    platform::Ref<platform::Canvas> canvas;
    // Skull icons, first to third; as many show as the danger level (tinted its colour).
    std::vector<platform::Ref<platform::Graphic>> skulls;
    // Gives the hired crew count.
    const core::DataManager* dataManager = nullptr;

    void FillInfo(core::ChapterStatus& chapterStatus, bool isRewarded, bool isAlreadyDefeated,
                  int index) override;
    void Hide() override;

    // E enemies against the player's side of P fighters.
    static DangerLevel Danger(int enemies, int playerSide);
    glm::vec4 DangerColor(DangerLevel level) const;
    DangerLevel shownDanger() const { return _shown; }

  private:
    DangerLevel _shown = DangerLevel::Even;
};

}  // namespace driftwood::battle
