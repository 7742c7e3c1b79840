// Filling a map raft's info panel.
#include "battle/info_panel.hpp"

#include <string>

#include "core/chapter_status.hpp"
#include "core/data_manager.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::battle {

// Fills a panel from the chapter's raft records and the player's crew list. FillInfo switches the
// canvas and the info groups first, then picks which texts to write, and last compares the two
// head counts to choose the colour and the skulls. For a rewarded raft it goes through
// CutToOneEnemy, which erases from the chapter's own record, so the cut is more than display; a
// bad index or an empty slot is ignored there.
void CutToOneEnemy(core::ChapterStatus& chapterStatus, int index) {
    if (index < 0 || index >= static_cast<int>(chapterStatus.enemyRaftData.size())) return;
    auto& raft = chapterStatus.enemyRaftData[static_cast<std::size_t>(index)];
    if (!raft) return;
    auto& crew = raft->crewData;
    while (crew.size() > 1) crew.erase(crew.begin());
}

DangerLevel InfoPanel::Danger(int enemies, int playerSide) {
    if (enemies > playerSide) return DangerLevel::Danger;
    if (enemies < playerSide) return DangerLevel::Safe;
    return DangerLevel::Even;
}

glm::vec4 InfoPanel::DangerColor(DangerLevel level) const {
    switch (level) {
        case DangerLevel::Danger:
            return dangerColor;
        case DangerLevel::Safe:
            return safeColor;
        case DangerLevel::Even:
            break;
    }
    return {1, 1, 1, 1};
}

void InfoPanel::Hide() {
    if (canvas) canvas->SetEnabled(false);
}

void InfoPanel::FillInfo(core::ChapterStatus& chapterStatus, bool isRewarded, bool isAlreadyDefeated,
                         int index) {
    if (canvas) canvas->SetEnabled(true);
    // A beaten raft needs no counts: both groups are hidden while the canvas stays enabled, and
    // its record is neither cut nor read.
    if (isAlreadyDefeated) {
        if (infoObject) infoObject->SetActive(false);
        if (adInfoObject) adInfoObject->SetActive(false);
        return;
    }
    if (infoObject) infoObject->SetActive(true);
    platform::Text* danger = dangerLevel.Get();
    platform::Text* gold = goldAmount.Get();
    if (isRewarded) {
        // Has to run before the crew is counted below, so that a rewarded raft shows 1 at most.
        CutToOneEnemy(chapterStatus, index);
        if (adInfoObject) adInfoObject->SetActive(true);
        if (infoObject) infoObject->SetActive(false);
        danger = adsDangerInfo.Get();
        gold = adsRewardInfo.Get();
    }
    if (index < 0 || index >= static_cast<int>(chapterStatus.enemyRaftData.size())) return;
    const auto& raft = chapterStatus.enemyRaftData[static_cast<std::size_t>(index)];
    if (!raft) return;
    const int enemies = static_cast<int>(raft->crewData.size());
    const int side = (dataManager ? static_cast<int>(dataManager->crew.list.size()) : 0) + 1;
    // With 3 hired crew the side is 4, so 5 enemies give Danger, 4 give Even and 3 give Safe.
    _shown = Danger(enemies, side);
    const glm::vec4 colour = DangerColor(_shown);
    if (danger) {
        danger->text = std::to_string(enemies);
        danger->color = colour;
    }
    if (gold) gold->text = std::to_string(raft->treasure.itemData.size());
    for (std::size_t i = 0; i < skulls.size(); ++i) {
        if (!skulls[i]) continue;
        // The level's number is the skull count: Even is 2, so indexes 0 and 1 show and index 2
        // hides.
        skulls[i]->gameObject().SetActive(static_cast<int>(i) < static_cast<int>(_shown));
        skulls[i]->color = colour;
    }
}

}  // namespace driftwood::battle
