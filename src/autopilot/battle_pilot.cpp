// The battle pilot's choices: when to fight, which raft, where to stand.
#include "autopilot/battle_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/battle_flow.hpp"
#include "battle/battle_map_controller.hpp"
#include "battle/battle_trigger.hpp"
#include "battle/battle_ui_handler.hpp"
#include "battle/combat/attack_controller.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_info_handler.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/chapter_status.hpp"
#include "core/data_manager.hpp"
#include "core/enemy_raft_data.hpp"
#include "economy/weapon_controller.hpp"
#include "game/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "stacks/free_stack_controller.hpp"

namespace driftwood::autopilot {

namespace {

constexpr double kReadSeconds = 0.6;
// After a tap (or an advertisement's end) with no battle launched, the map is given up this late.
constexpr double kSettleSeconds = 2.0;
// Where the player waits aboard for the sinking, and the edge it crosses to board.
constexpr glm::vec3 kHome{-1.0f, 0.0f, 0.0f};
constexpr float kOwnLeftEdge = -6.25f;
// The free walkway down the deck's middle (the raft pilot's), and the free rows across the side
// columns, between the slots' rows.
constexpr float kWalkwayX = -1.0f;
constexpr float kWalkwayHalfWidth = 2.2f;
constexpr float kCrossingRows[] = {4.0f, 1.0f, -2.0f, -5.0f};
// The strip between the rail and the left column's buildings.
constexpr float kRailStripX = -5.1f;
// The share of his health below which the player leaves the fight to heal.
constexpr double kRetreatBelow = 0.35;

// Distance on the deck plane; height is ignored, so a difference in y cannot make an enemy seem
// farther away.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

platform::Button* TapTarget(platform::Component& owner) {
    return owner.gameObject().GetComponentInChildren<platform::Button>();
}

}  // namespace

const battle::BattleSettings& BattlePilot::Settings(platform::Engine& engine) const {
    if (!_settings) _settings = battle::BattleSettings::Read(engine.services().content);
    return *_settings;
}

bool BattlePilot::AdInProgress() {
    auto* vk = publisher::VKManager::instance;
    return vk && vk->adsManager && (vk->adsManager->rewardedVisible || vk->adsManager->aRewarded);
}

double BattlePilot::OddsAfter(double waited) {
    const double t = std::clamp(waited / kBoldSeconds, 0.0, 1.0);
    return kFreshOdds + (kBoldOdds - kFreshOdds) * t;
}

BattlePilot::Strength BattlePilot::OwnStrength() {
    Strength side;
    game::GameManager* gm = game::GameManager::Instance;
    if (!gm || !gm->dataManager) return side;
    auto add = [&side](const platform::Component* fighter) {
        if (!fighter) return;
        const auto* health = fighter->gameObject().GetComponentInChildren<battle::HealthController>(true);
        const auto* attack = fighter->gameObject().GetComponentInChildren<battle::AttackController>(true);
        if (!health || !attack) return;
        const double cycle = attack->attackDelay.Value() + attack->attackRecoverDelay.Value() + 0.5;
        side.health += health->healthPool.Value();
        side.damagePerSecond += attack->damage.Value() / cycle;
    };
    add(gm->owner.Get());
    for (const auto& bot : gm->dataManager->crew.list) {
        const characters::CrewController* crew = bot ? bot->crewData.view.Get() : nullptr;
        if (crew && !crew->IsDeath) add(crew);
    }
    return side;
}

BattlePilot::Strength BattlePilot::RaftStrength(platform::Engine& engine,
                                                const core::EnemyRaftData& raft) const {
    Strength side;
    const battle::BattleSettings& s = Settings(engine);
    game::GameManager* gm = game::GameManager::Instance;
    const int row = gm && gm->dataManager ? std::max(0, gm->dataManager->chapterStatus.chapterNumber - 1) : 0;
    platform::SignalRegistry* signals = engine.services().signals;
    auto bonus = [&](const char* name) {
        const platform::IntList* list = signals ? signals->FindIntList(name) : nullptr;
        return economy::WeaponController::Bonus(list, platform::IntRef::Constant(row));
    };
    using N = scenes::EquipmentValueNames;
    const int sword = bonus(N::EnemySwordUpgradeList), shield = bonus(N::EnemyShieldUpgradeList),
              helmet = bonus(N::EnemyHelmetUpgradeList);
    const double cycle = s.attackDelay + s.attackRecoverDelay + 0.5;
    for (const auto& enemy : raft.crewData) {
        if (!enemy) continue;
        const auto stats = economy::WeaponController::StatsFor(enemy->weapon.type, s.baseDamage, s.baseHealth,
                                                               sword, shield, helmet);
        side.health += stats.health;
        side.damagePerSecond += stats.damage / cycle;
    }
    return side;
}

int BattlePilot::ChooseRaft(platform::Engine& engine, double now) const {
    game::GameManager* gm = game::GameManager::Instance;
    battle::BattleMapController* map = battle::BattleMapController::Instance;
    if (!gm || !map || !gm->dataManager) return -1;
    const core::DataManager& world = *gm->dataManager;
    if (world.crew.list.empty() || world.battleTrigger.list.empty()) return -1;
    const core::ChapterStatus& status = world.chapterStatus;
    auto open = [&](int i) {
        return i < static_cast<int>(status.enemyDefeatStatuses.size()) && !status.enemyDefeatStatuses[i] &&
               i < static_cast<int>(status.enemyRaftData.size()) && status.enemyRaftData[i];
    };
    const double own = OwnStrength().Value();
    auto odds = [&](int i) {
        const double theirs = RaftStrength(engine, *status.enemyRaftData[i]).Value();
        return theirs > 0.0 ? own / theirs : 1e9;
    };
    const double restEnd =
        _lastBattleEnd < 0 ? 0.0 : _lastBattleEnd + (_lastLost ? kRestAfterLossSeconds : kRestSeconds);
    const double asked = OddsAfter(now - restEnd);
    // The bonus raft when its advertisement can be shown: one enemy, its own treasure.
    constexpr int bonus = battle::EnemyInfoHandler::RewardedIndex;
    auto* vk = publisher::VKManager::instance;
    const bool bonusOffered = vk && vk->adsManager && vk->adsManager->IsRewardedAdReady() &&
                              (_bonusRefusedAt < 0 || now - _bonusRefusedAt > kBonusRetrySeconds);
    if (bonusOffered && open(bonus) && odds(bonus) >= asked) return bonus;
    int best = -1;
    double bestOdds = 0.0;
    for (int i = 0; i < bonus; ++i)
        if (open(i)) {
            const double o = odds(i);
            if (best < 0 || o > bestOdds) {
                best = i;
                bestOdds = o;
            }
        }
    return best >= 0 && bestOdds >= asked ? best : -1;
}

glm::vec2 BattlePilot::SteerTo(glm::vec3 from, glm::vec3 to) const {
    // The deck's buildings stand in two columns beside a free walkway, with free rows between
    // them: between the decks it goes along the walkway to the crossing row nearest the target,
    // over the open side along that row, and along the enemy's open deck.
    auto own = [](glm::vec3 p) { return p.x > kOwnLeftEdge + 0.3f; };
    auto nearestRow = [](float z) {
        float best = kCrossingRows[0];
        for (float row : kCrossingRows)
            if (std::abs(row - z) < std::abs(best - z)) best = row;
        return best;
    };
    const bool inWalkway = std::abs(from.x - kWalkwayX) < kWalkwayHalfWidth - 0.6f;
    // Between the rail and the buildings of the left column only the rows lead inward.
    const bool behindBuildings = own(from) && from.x < kRailStripX;
    const float fromRow = nearestRow(from.z);
    const bool onRow = std::abs(from.z - fromRow) <= 0.35f;
    glm::vec3 waypoint = to;
    if (own(from) && !own(to)) {
        const float row = nearestRow(to.z);
        if (behindBuildings)
            waypoint = {kOwnLeftEdge - 1.0f, 0.0f, from.z};
        else if (std::abs(from.z - row) > 0.35f)
            waypoint = inWalkway ? glm::vec3(kWalkwayX, 0.0f, row) : glm::vec3(kWalkwayX, 0.0f, from.z);
        else
            waypoint = {kOwnLeftEdge - 1.0f, 0.0f, row};
    } else if (!own(from) && own(to)) {
        waypoint = onRow ? glm::vec3(kWalkwayX, 0.0f, fromRow) : glm::vec3(from.x, 0.0f, fromRow);
    } else if (own(from) && !inWalkway && std::abs(from.z - to.z) > 0.8f) {
        waypoint =
            behindBuildings && !onRow ? glm::vec3(from.x, 0.0f, fromRow) : glm::vec3(kWalkwayX, 0.0f, from.z);
    }
    const glm::vec2 d(waypoint.x - from.x, waypoint.z - from.z);
    const float length = glm::length(d);
    if (length < 0.25f) return glm::vec2(0.0f);
    return d / length * std::min(1.0f, length / 0.6f);
}

glm::vec2 BattlePilot::SteerUnstuck(glm::vec3 from, glm::vec3 to, double now) {
    constexpr double kStuckSeconds = 1.2, kSideSeconds = 0.6;
    const float distance = Flat(from, to);
    if (Flat(to, _steerTarget) > 0.5f) {
        _steerTarget = to;
        _bestDistance = distance;
        _improvedAt = now;
        _sideUntil = -1.0;
    }
    if (now < _sideUntil) return _side;
    if (distance < _bestDistance - 0.25f || distance < 0.5f) {
        _bestDistance = std::min(_bestDistance, distance);
        _improvedAt = now;
    } else if (now - _improvedAt > kStuckSeconds) {
        const glm::vec2 ahead = SteerTo(from, to);
        const glm::vec2 along = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
        _side = glm::vec2(-along.y, along.x) * (++_sidesteps % 2 == 0 ? 1.0f : -1.0f);
        _sideUntil = now + kSideSeconds;
        _improvedAt = now;
        _bestDistance = 1e9f;
        return _side;
    }
    return SteerTo(from, to);
}

bool BattlePilot::Step(platform::Engine& engine, double now) {
    game::GameManager* gm = game::GameManager::Instance;
    if (!gm || !gm->owner || !gm->dataManager || !gm->battleFlow) return false;
    battle::BattleFlow& flow = *gm->battleFlow;
    characters::OwnerController& owner = *gm->owner;
    const glm::vec3 position = owner.transform().Position();
    platform::Input& input = engine.input();
    battle::BattleMapController* map = battle::BattleMapController::Instance;
    auto* ui = map ? map->GetComponent<battle::BattleUIHandler>() : nullptr;

    if (flow.battleRunning()) {
        if (_phase != Phase::Battle) {
            _phase = Phase::Battle;
            if (_choice == battle::EnemyInfoHandler::RewardedIndex) ++_bonusLaunched;
            _choice = -1;
            _tappedAt = -1.0;
            _retreating = false;
        }
        battle::EnemyRaftController* raft = flow.enemyRaft();
        glm::vec3 target = kHome;
        if (raft && raft->data && flow.lastBattleOutcome() == battle::BattleFlow::BattleOutcome::None &&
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
            if (best == std::numeric_limits<float>::max())
                target = kHome;
            else if (best < 1.0f)
                target = position;
            // The player falling loses the battle: a hurt player steps back aboard while the crew
            // hold on, and comes back once healed (health refills after a pause without hits).
            // With no crew left, aboard is lost too, so he fights on.
            const auto* health = owner.gameObject().GetComponentInChildren<battle::HealthController>(true);
            if (health) {
                const int left = health->health.Value(), pool = health->healthPool.Value();
                if (left < pool * kRetreatBelow) _retreating = true;
                if (left >= pool) _retreating = false;
            }
            if (_retreating && !gm->dataManager->crew.list.empty()) target = kHome;
        } else if (raft && raft->data && flow.lastBattleOutcome() == battle::BattleFlow::BattleOutcome::Won &&
                   !raft->data->treasure.itemData.empty() && raft->treasureStack) {
            target = raft->treasureStack->transform().Position();
        }
        input.steer = SteerUnstuck(position, target, now);
        return true;
    }
    if (_phase == Phase::Battle) {
        _phase = Phase::Idle;
        _lastBattleEnd = now;
        _lastLost = flow.lastBattleOutcome() == battle::BattleFlow::BattleOutcome::Lost;
    }

    // A map left open by anyone: pick the chosen raft, or close it.
    if (ui && ui->shown()) {
        input.steer = glm::vec2(0.0f);
        if (_phase != Phase::OnMap) {
            _phase = Phase::OnMap;
            _phaseSince = now;
            if (_choice < 0) _choice = ChooseRaft(engine, now);
        }
        // A raft being launched closes the map itself; an advertisement for the bonus raft is
        // watched to its end (the raft pilot closes it), and its reward launches the raft.
        if (now - _phaseSince < kReadSeconds || flow.isTargetSelected) return true;
        if (AdInProgress()) {
            if (_tappedAt >= 0) _tappedAt = now;
            return true;
        }
        const auto& rafts = map->mapRafts();
        if (_choice >= 0 && _choice < static_cast<int>(rafts.size()) && rafts[_choice] && _tappedAt < 0) {
            if (platform::Button* tap = TapTarget(*rafts[_choice]); tap && tap->Click()) _tappedAt = now;
            return true;
        }
        // Nothing to fight, or the bonus raft's advertisement paid nothing: close the map.
        if (_tappedAt < 0 || now - _tappedAt > kSettleSeconds) {
            if (_tappedAt >= 0 && _choice == battle::EnemyInfoHandler::RewardedIndex) _bonusRefusedAt = now;
            if (auto* close = map->gameObject().transform().Find("Close"))
                if (auto* button = close->gameObject().GetComponent<platform::Button>()) button->Click();
            _choice = -1;
            _tappedAt = -1.0;
            _phase = Phase::Idle;
        }
        return true;
    }
    if (_phase == Phase::OnMap) {
        _phase = Phase::Idle;
        _choice = -1;
        _tappedAt = -1.0;
    }

    // Time to fight? Walk onto the pad and tap the battle button.
    if (_lastBattleEnd >= 0 && now - _lastBattleEnd < (_lastLost ? kRestAfterLossSeconds : kRestSeconds))
        return false;
    const int choice = ChooseRaft(engine, now);
    auto* pad = engine.FindObjectOfType<battle::BattleTrigger>();
    if (choice < 0 || !pad) {
        _phase = Phase::Idle;
        return false;
    }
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
            _lastBattleEnd = now;
            return false;
        }
        return true;
    }
    input.steer = glm::vec2(0.0f);
    if (pad->battleButton && pad->battleTriggerCanvas && pad->battleTriggerCanvas->alpha > 0.9f &&
        pad->battleButton->Click()) {
        const core::ChapterStatus& status = gm->dataManager->chapterStatus;
        const double theirs =
            RaftStrength(engine, *status.enemyRaftData[static_cast<std::size_t>(choice)]).Value();
        platform::Log::Info("autopilot: chapter {} raft {} at odds {:.2f}", status.chapterNumber, choice,
                            theirs > 0.0 ? OwnStrength().Value() / theirs : 0.0);
    }
    return true;
}

}  // namespace driftwood::autopilot
