// The rival's decisions and steering.
#include "frontend/duel_rival_controller.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/duel_captain.hpp"
#include "frontend/duel_goods.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::frontend {

namespace {
constexpr float kMargin = 0.6f;            // targets keep this far from the rails
constexpr float kArrived = 0.25f;          // close enough to a roaming point to pick another
constexpr double kStuckSeconds = 1.2;      // no progress for this long: go somewhere else
constexpr float kBumpRange = 3.0f;         // the player must be this close to be worth chasing
constexpr double kChaseSeconds = 1.5;      // a chase gives up after this
constexpr double kChaseRestSeconds = 6.0;  // and the next one waits this long

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 d{a.x - b.x, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

void DuelRivalController::SetSkill(float skill) {
    _skill = skill;
    _speed = settings.rivalSpeed.At(skill);
    _reaction = settings.rivalReactionSeconds.At(skill);
    _aimError = settings.rivalAimError.At(skill);
    _loadTarget = static_cast<int>(std::lround(settings.rivalLoadTarget.At(skill)));
    _bumpChance = settings.rivalBumpChance.At(skill);
    _distractChance = settings.rivalDistractChance.At(skill);
}

void DuelRivalController::SetDirection(glm::vec3 direction) {
    if (_listening) _direction = direction;
}

void DuelRivalController::StartListen() {
    _listening = true;
    _nextThinkAt = 0.0;
}

void DuelRivalController::StopListen() {
    ClearDirection();
    _listening = false;
    _goal = Goal::None;
}

void DuelRivalController::Update() {
    if (!_listening || !self) return;
    const double now = engine().time().time;
    // A good picked up or handed over is noticed sooner than the deck changing under him.
    if (self->Carried() != _carriedSeen) {
        _carriedSeen = self->Carried();
        _nextThinkAt = std::min(_nextThinkAt, now + _reaction * 0.5);
    }
    if (now >= _nextThinkAt) {
        Think();
        _nextThinkAt = now + _reaction;
    }
    Steer();
}

glm::vec3 DuelRivalController::Aimed(glm::vec3 point) {
    const glm::vec2 off = engine().random().InsideUnitCircle() * _aimError * 0.5f;
    return settings.ClampToDeck({point.x + off.x, 0.0f, point.z + off.y}, kMargin);
}

glm::vec3 DuelRivalController::RoamPoint() {
    platform::Random& random = engine().random();
    const float hx = settings.deckWidth * 0.5f - kMargin;
    return {random.Range(-hx, hx), 0.0f,
            random.Range(-settings.goodsBandHalfLength, settings.goodsBandHalfLength)};
}

void DuelRivalController::Think() {
    DuelCaptain& me = *self.Get();
    platform::Random& random = engine().random();
    const glm::vec3 at = me.Position();
    const std::vector<stacks::StackItem*> loose = goods ? goods->Loose() : std::vector<stacks::StackItem*>{};
    const int carried = me.Carried();
    const Goal before = _goal;
    const double now = engine().time().time;
    const glm::vec3 targetBefore = _target;

    if (carried > 0 && (me.BagFull() || carried >= _loadTarget || loose.empty())) {
        _goal = Goal::Deliver;
        _target = me.CounterPosition();
    } else if (DuelCaptain* other = opponent.Get(); other && other->Carried() > 0 &&
                                                    GroundDistance(other->Position(), at) < kBumpRange &&
                                                    ((_goal == Goal::Bump && now < _chaseUntil) ||
                                                     (now >= _nextChaseAt && random.Chance(_bumpChance)))) {
        // A short dash at a loaded player, then back to work for a while.
        if (_goal != Goal::Bump) {
            _chaseUntil = now + kChaseSeconds;
            _nextChaseAt = now + kChaseRestSeconds;
        }
        _goal = Goal::Bump;
        _target = settings.ClampToDeck(other->Position(), kMargin);
    } else if (!loose.empty() && !me.BagFull()) {
        // Keep going for the good it chose while that good still lies there.
        bool still = false;
        if (before == Goal::Fetch)
            for (stacks::StackItem* item : loose)
                if (GroundDistance(item->transform().Position(), targetBefore) < _aimError * 0.5f + 0.3f)
                    still = true;
        if (!still) {
            // Mostly the nearest good; a lapse goes for any.
            stacks::StackItem* pick = loose.front();
            if (random.Chance(_distractChance)) {
                pick = loose[static_cast<std::size_t>(random.Range(0, static_cast<int>(loose.size())))];
            } else {
                float best = 1e9f;
                for (stacks::StackItem* item : loose)
                    if (const float d = GroundDistance(item->transform().Position(), at); d < best) {
                        best = d;
                        pick = item;
                    }
            }
            _target = Aimed(pick->transform().Position());
        }
        _goal = Goal::Fetch;
    } else if (_goal != Goal::Roam || GroundDistance(_target, at) < kArrived) {
        _goal = Goal::Roam;
        _target = RoamPoint();
    }

    if (_goal != before || GroundDistance(_target, targetBefore) > 0.05f) {
        _bestDistance = 1e9f;
        _improvedAt = engine().time().time;
    }
}

void DuelRivalController::Steer() {
    const glm::vec3 at = self->Position();
    const float distance = GroundDistance(_target, at);
    const double now = engine().time().time;
    if (distance < _bestDistance - 0.05f) {
        _bestDistance = distance;
        _improvedAt = now;
    } else if (now - _improvedAt > kStuckSeconds) {
        // Blocked (by the other captain, a counter): somewhere else for a moment.
        _goal = Goal::Roam;
        _target = RoamPoint();
        _bestDistance = 1e9f;
        _improvedAt = now;
    }
    glm::vec3 d{_target.x - at.x, 0.0f, _target.z - at.z};
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length < 0.05f) {
        // On the spot: a roaming point is reached, anything else is waited on for the next thought.
        if (_goal == Goal::Roam) _target = RoamPoint();
        SetDirection(glm::vec3(0.0f));
        return;
    }
    // Slows into the last half metre so it does not overshoot a good.
    const float pace = _speed * std::min(1.0f, 0.4f + length);
    SetDirection(d / length * pace);
}

}  // namespace driftwood::frontend
