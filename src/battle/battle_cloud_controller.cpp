// Clouds and road of the chapter map.
#include "battle/battle_cloud_controller.hpp"

#include "battle/cloud_controller.hpp"
#include "core/chapter_status.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"

namespace driftwood::battle {

// The handler holds a Ref and tests it before the call, so an opening announced once that Ref is
// empty does nothing.
void BattleCloudController::Awake() {
    if (!openBattleMapEvent) return;
    platform::Ref<BattleCloudController> self(this);
    _opened = openBattleMapEvent->Register([self] {
        if (self) self->OnMapOpened();
    });
}

// A missing status or a raft beyond the saved flags counts as not beaten, so its cloud stays up
// and its road stays active.
bool BattleCloudController::Defeated(std::size_t raft) const {
    return chapterStatus && raft < chapterStatus->enemyDefeatStatuses.size() &&
           chapterStatus->enemyDefeatStatuses[raft];
}

void BattleCloudController::ColourSegment(std::size_t segment, glm::vec4 colour) {
    if (segment >= roadPath.size()) return;
    for (auto& dot : roadPath[segment])
        if (dot) dot->color = colour;
}

void BattleCloudController::Start() {
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        if (!clouds[i]) continue;
        clouds[i]->gameObject().SetActive(!Defeated(i));
        if (clouds[i]->group) clouds[i]->group->alpha = 1.0f;
    }
    for (std::size_t i = 1; i <= roadPath.size(); ++i)
        ColourSegment(i - 1, Defeated(i) ? pathClearColor : pathActiveColor);
}

void BattleCloudController::OnMapOpened() {
    // A new chapter may have begun since the last opening: clouds and road start over from it.
    Start();
    // The segment is cleared before the raft is tested, so the road to the first open raft turns
    // clear too. With rafts 0 and 1 beaten and 2 not, segments 0 and 1 clear and cloud 2 opens.
    // With every cloud's raft beaten, none opens.
    for (std::size_t i = 0;; ++i) {
        if (i == clouds.size()) return;
        if (i >= 1 && i <= roadPath.size()) ColourSegment(i - 1, pathClearColor);
        if (!Defeated(i)) {
            if (clouds[i]) clouds[i]->Open();
            return;
        }
    }
}

}  // namespace driftwood::battle
