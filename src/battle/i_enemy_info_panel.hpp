// IEnemyInfoPanel: the info panel of one map raft (what it shows differs by map variant).
#pragma once

namespace driftwood::core {
struct ChapterStatus;
}

namespace driftwood::battle {

class IEnemyInfoPanel {
  public:
    virtual ~IEnemyInfoPanel() = default;
    // The rewarded raft's crew is cut to its last enemy here, so it shows and fights one.
    virtual void FillInfo(core::ChapterStatus& chapterStatus, bool isRewarded, bool isAlreadyDefeated,
                          int index) = 0;
    // The panel of the other map variant stays hidden, placeholders and all.
    virtual void Hide() = 0;
};

// Cuts raft `index`'s crew down to exactly one enemy (the last stays); an empty crew stays empty.
void CutToOneEnemy(core::ChapterStatus& chapterStatus, int index);

}  // namespace driftwood::battle
