// The battle pilot's choices: when to fight, which raft, where to stand.
#include "autopilot/battle_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/battle_map_controller.hpp"
#include "battle/battle_trigger.hpp"
#include "battle/battle_ui_handler.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_info_handler.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/chapter_status.hpp"
#include "core/data_manager.hpp"
#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"
#include "stacks/free_stack_controller.hpp"

namespace driftwood::autopilot {

namespace {

// Drives the player through one battle cycle by setting the stick and clicking buttons. Step runs
// once per frame and tests the situations in a fixed order: a running battle, an open map, then
// the walk to the pad. ChooseRaft decides whether a fight is worth starting, and SteerTo turns a
// destination into a stick value. The phase mainly marks first frames, so that timers and the
// battle count are set once per stage, while the time the last battle ended paces both the rest
// and the bolder choice. Step returning false leaves the frame to the caller.
constexpr double kReadSeconds = 0.6;
// Where the player waits aboard for the sinking, and the edge it crosses to board.
constexpr glm::vec3 kHome{-1.0f, 0.0f, 0.0f};
constexpr float kOwnLeftEdge = -6.25f;

// Distance on the deck plane; height is ignored, so a difference in y cannot make an enemy seem
// farther away.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

platform::Button* TapTarget(platform::Component& owner) {
    return owner.gameObject().GetComponentInChildren<platform::Button>();
}

}  // namespace

// Returns a raft index or -1. The rewarded raft skips the strength test; otherwise the open raft
// with the fewest enemies is taken if the side is large enough.
int BattlePilot::ChooseRaft(platform::Engine& engine, double now) const {
    (void)engine;
    core::GameManager* gm = core::GameManager::Instance;
    battle::BattleMapController* map = battle::BattleMapController::Instance;
    if (!gm || !map || !gm->dataManager) return -1;
    const core::DataManager& world = *gm->dataManager;
    if (world.crew.list.empty() || world.battleTrigger.list.empty()) return -1;
    const core::ChapterStatus& status = world.chapterStatus;
    // The player fights too: three crew make a side of four.
    const int side = static_cast<int>(world.crew.list.size()) + 1;
    // A raft without data counts as having the largest possible crew, so it loses to rafts with
    // data and fails the strength test below.
    auto enemies = [&](int i) {
        return i < static_cast<int>(status.enemyRaftData.size()) && status.enemyRaftData[i]
                   ? static_cast<int>(status.enemyRaftData[i]->crewData.size())
                   : std::numeric_limits<int>::max();
    };
    // An index beyond the status list counts as closed, so a short list cannot offer a raft that
    // has no record.
    auto open = [&](int i) {
        return i < static_cast<int>(status.enemyDefeatStatuses.size()) && !status.enemyDefeatStatuses[i];
    };
    // The bonus raft when its advertisement can be shown: one enemy, its own treasure.
    auto* vk = publisher::VKManager::instance;
    if (open(battle::EnemyInfoHandler::RewardedIndex) && vk && vk->adsManager &&
        vk->adsManager->IsRewardedAdReady())
        return battle::EnemyInfoHandler::RewardedIndex;
    // The strict comparison keeps the lower index on a tie. Crews of 5, 3 and 3, all open, give
    // index 1.
    int easiest = -1;
    for (int i = 0; i < battle::EnemyInfoHandler::RewardedIndex; ++i)
        if (open(i) && (easiest < 0 || enemies(i) < enemies(easiest))) easiest = i;
    if (easiest < 0) return -1;
    // Before the first battle the wait is measured from time zero, afterwards from the end of the
    // last one. With a side of four, a raft of five is accepted only once more than 150 seconds
    // have passed.
    const bool waitedLong = _lastBattleEnd < 0 ? now > kBoldSeconds : now - _lastBattleEnd > kBoldSeconds;
    if (enemies(easiest) <= side || (waitedLong && enemies(easiest) <= side + 1)) return easiest;
    return -1;
}

// Gives a stick vector of length 0 to 1, with world z on the stick's y.
glm::vec2 BattlePilot::SteerTo(glm::vec3 from, glm::vec3 to) const {
    // Crossing between the decks goes straight over the open side, at the height of the target.
    glm::vec3 waypoint = to;
    // The decks part at x = -5.95. Going from (-1, 0) to (-12, 3) in x and z, the first aim is
    // (-1, 3): along the own deck until z is within 0.8 of the target, then straight across.
    const bool fromOwn = from.x > kOwnLeftEdge + 0.3f, toOwn = to.x > kOwnLeftEdge + 0.3f;
    if (fromOwn != toOwn && std::abs(from.z - to.z) > 0.8f) waypoint = {from.x, 0.0f, to.z};
    const glm::vec2 d(waypoint.x - from.x, waypoint.z - from.z);
    const float length = glm::length(d);
    // Stopping short of the target prevents jitter around it and keeps the division below away
    // from zero.
    if (length < 0.25f) return glm::vec2(0.0f);
    // Full tilt down to 0.6 units, then easing off: at 0.3 units the stick is at half.
    return d / length * std::min(1.0f, length / 0.6f);
}

// The checks below are ordered by precedence, and each handled case returns at once, so a battle
// wins over an open map and the map over the walk to the pad.
bool BattlePilot::Step(platform::Engine& engine, double now) {
    core::GameManager* gm = core::GameManager::Instance;
    if (!gm || !gm->owner || !gm->dataManager) return false;
    characters::OwnerController& owner = *gm->owner;
    const glm::vec3 position = owner.transform().Position();
    platform::Input& input = engine.input();
    battle::BattleMapController* map = battle::BattleMapController::Instance;
    auto* ui = map ? map->GetComponent<battle::BattleUIHandler>() : nullptr;

    if (gm->battleRunning()) {
        // Only the first frame of a battle enters here, which keeps the launch count at one per
        // battle.
        if (_phase != Phase::Battle) {
            _phase = Phase::Battle;
            ++_launched;
        }
        battle::EnemyRaftController* raft = gm->enemyRaft();
        glm::vec3 target = kHome;
        if (raft && raft->data && gm->lastBattleOutcome() == core::GameManager::BattleOutcome::None &&
            gm->isBattleMode && gm->isBattleMode->Value()) {
            // Fight: the nearest living enemy, once the fight is on (the enemies listen).
            float best = std::numeric_limits<float>::max();
            for (const auto& enemy : raft->data->crewData)
                if (enemy && enemy->view && enemy->view->IsListening() && !enemy->view->IsDead()) {
                    const float d = Flat(position, enemy->view->transform().Position());
                    if (d < best) {
                        best = d;
                        target = enemy->view->transform().Position();
                    }
                }
            // With no enemy ready the player waits at home. Within one unit of an enemy the target
            // becomes the player's own position, which SteerTo turns into a centred stick.
            if (best == std::numeric_limits<float>::max())
                target = kHome;
            else if (best < 1.0f)
                target = position;
        } else if (raft && raft->data && gm->lastBattleOutcome() == core::GameManager::BattleOutcome::Won &&
                   !raft->data->treasure.itemData.empty() && raft->treasureStack) {
            target = raft->treasureStack->transform().Position();
        }
        input.steer = SteerTo(position, target);
        return true;
    }
    // First frame after a battle: this time starts both the rest period and the wait for a bolder
    // choice.
    if (_phase == Phase::Battle) {
        _phase = Phase::Idle;
        _lastBattleEnd = now;
    }

    // A map left open by anyone: pick the chosen raft, or close it.
    if (ui && ui->shown()) {
        input.steer = glm::vec2(0.0f);
        if (_phase != Phase::OnMap) {
            _phase = Phase::OnMap;
            _phaseSince = now;
            // A raft chosen on the way to the pad is kept; a new choice is made only when there is
            // none.
            if (_choice < 0) _choice = ChooseRaft(engine, now);
        }
        if (now - _phaseSince < kReadSeconds || gm->isTargetSelected) return true;
        const auto& rafts = map->mapRafts();
        // A negative tap time means not tapped yet. A click that fails leaves it negative, so the
        // tap is tried again next frame.
        if (_choice >= 0 && _choice < static_cast<int>(rafts.size()) && rafts[_choice] && _tappedAt < 0) {
            if (platform::Button* tap = TapTarget(*rafts[_choice]); tap && tap->Click()) _tappedAt = now;
            return true;
        }
        // Nothing to fight, or the bonus raft's offer came to nothing: close the map.
        if (_tappedAt < 0 || now - _tappedAt > 8.0) {
            if (auto* close = map->gameObject().transform().Find("Close"))
                if (auto* button = close->gameObject().GetComponent<platform::Button>()) button->Click();
            _choice = -1;
            _tappedAt = -1.0;
            // Back to Idle, so a map still showing next frame counts as newly opened, with a fresh
            // choice and reading pause.
            _phase = Phase::Idle;
        }
        return true;
    }
    // The map went away without the close branch above, so the old choice and tap time must not
    // carry over to the next one.
    if (_phase == Phase::OnMap) {
        _phase = Phase::Idle;
        _choice = -1;
        _tappedAt = -1.0;
    }

    // Time to fight? Walk onto the pad and tap the battle button.
    if (_lastBattleEnd >= 0 && now - _lastBattleEnd < kRestSeconds) return false;
    const int choice = ChooseRaft(engine, now);
    auto* pad = engine.FindObjectOfType<battle::BattleTrigger>();
    if (choice < 0 || !pad) {
        _phase = Phase::Idle;
        return false;
    }
    // The time is stamped only when the walk begins, so the 30 second limit below covers the whole
    // walk.
    if (_phase != Phase::ToPad) {
        _phase = Phase::ToPad;
        _phaseSince = now;
    }
    _choice = choice;
    const bool inside = pad->inBattleTrigger && pad->inBattleTrigger->Value();
    if (!inside) {
        input.steer = SteerTo(position, pad->transform().Position());
        // Blocked on the way for long: give the raft pilot its turn and try later.
        if (now - _phaseSince > 30.0) {
            _phase = Phase::Idle;
            // Counting the blocked walk as a finished battle makes the rest period hold off the
            // next attempt for 90 seconds.
            _lastBattleEnd = now;
            return false;
        }
        return true;
    }
    input.steer = glm::vec2(0.0f);
    // The button is clicked only once its canvas has almost fully faded in, and again on later
    // frames until the map or a battle takes over.
    if (pad->battleButton && pad->battleTriggerCanvas && pad->battleTriggerCanvas->alpha > 0.9f) {
        pad->battleButton->Click();
    }
    return true;
}

}  // namespace driftwood::autopilot
