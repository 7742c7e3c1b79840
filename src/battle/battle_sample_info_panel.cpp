// Filling the sample variant's map raft panel.
#include "battle/battle_sample_info_panel.hpp"

#include <string>

#include "core/chapter_status.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::battle {

// Shows the treasure of one map raft, on the advertisement badge for a rewarded raft and in the
// plain info object otherwise; the canvas stays off from Awake until FillInfo is called.
void BattleSampleInfoPanel::Awake() {
    if (canvas) canvas->SetEnabled(false);
}

void BattleSampleInfoPanel::Hide() {
    if (canvas) canvas->SetEnabled(false);
}

void BattleSampleInfoPanel::FillInfo(core::ChapterStatus& chapterStatus, bool isRewarded,
                                     bool isAlreadyDefeated, int index) {
    if (canvas) canvas->SetEnabled(true);
    if (isAlreadyDefeated) {
        // A beaten raft keeps its canvas enabled with both info objects off, so nothing remains
        // from an earlier fill.
        if (infoObject) infoObject->SetActive(false);
        if (adInfoObject) adInfoObject->SetActive(false);
        return;
    }
    if (infoObject) infoObject->SetActive(true);
    if (isRewarded) {
        // Runs before the treasure is read below, so the number shown reflects the record as this
        // call leaves it.
        CutToOneEnemy(chapterStatus, index);
        if (adInfoObject) adInfoObject->SetActive(true);
        if (infoObject) infoObject->SetActive(false);
    }
    if (index < 0 || index >= static_cast<int>(chapterStatus.enemyRaftData.size())) return;
    const auto& raft = chapterStatus.enemyRaftData[static_cast<std::size_t>(index)];
    if (!raft) return;
    platform::Text* text = isRewarded ? adsRewardInfo.Get() : goldAmount.Get();
    // Each coin is one item record, so the size of the list is the amount: 15 records show "15".
    if (text) text->text = std::to_string(raft->treasure.itemData.size());
}

}  // namespace driftwood::battle
