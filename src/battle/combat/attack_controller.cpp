// The melee attack loop.
#include "battle/combat/attack_controller.hpp"

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "battle/combat/health_controller.hpp"
#include "characters/movement_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::battle {

using namespace platform;

// The reference is weak, so a target that has been destroyed reads as null here too.
Transform* AttackController::Target() const {
    HealthController* target = _target.Get();
    return target ? &target->transform() : nullptr;
}

void AttackController::StartAttackProgress() {
    StartRoutine(AttackProgress());
}

// Resets the mode and focus by hand, because a stopped loop never reaches the lines after its wait
// that would do it. It stops every routine of this component, and leaves _target as it was.
void AttackController::StopProgress() {
    AttackMode = false;
    SetFocus(nullptr);
    StopAllRoutines();
}

// Null clears the focus. A fighter without a movement controller still attacks, just without
// turning its focus.
void AttackController::SetFocus(GameObject* target) {
    if (characters::MovementController* movement = movementController.Get()) movement->SetFocusTarget(target);
}

Routine AttackController::AttackProgress() {
    co_await Wait(kSearchPause);
    std::vector<Collider*> found;
    for (;;) {
        // A dead fighter idles here instead of ending the loop, so it fights on without a new
        // start if its health rises again.
        if (health.Value() <= 0) {
            co_await Wait(kSearchPause);
            continue;
        }
        const glm::vec3 self = transform().Position();
        engine().physics().OverlapSphere(self, attackDetectionRange.Value(), found);
        std::erase_if(found, [this](Collider* c) { return !c->CompareTag(targetTag); });
        if (found.empty()) {
            _target.Reset();
            co_await Wait(kSearchPause);
            continue;
        }
        // Stable: equal distances keep the query's order.
        std::stable_sort(found.begin(), found.end(), [self](Collider* a, Collider* b) {
            // Compares object positions, not collider surfaces, so a large collider can touch the
            // search sphere and still sort behind a smaller one.
            return glm::distance(a->gameObject().transform().Position(), self) <
                   glm::distance(b->gameObject().transform().Position(), self);
        });
        // Held as references because the wind-up below spans frames, in which either object may be
        // destroyed; the raw pointers in `found` are not used after a wait.
        Ref<Collider> struck = found.front();
        Ref<HealthController> struckHealth =
            struck->gameObject().GetComponentInChildren<HealthController>(true);
        // Only the nearest is tried: a dead one there means no strike this round.
        if (!struckHealth || struckHealth->health.Value() <= 0) {
            co_await Wait(kSearchPause);
            continue;
        }

        // The swing starts before the outcome is known, so it plays even when the strike then
        // misses.
        if (Animator* a = animationController.Get()) a->SetTrigger("hit");
        _target = struckHealth;
        SetFocus(&struckHealth->gameObject());
        AttackMode = true;
        co_await Wait(attackDelay.Value());

        // Everything is read again after the wind-up: the attacker may have died, the target moved.
        if (health.Value() < 1) {
            SetFocus(nullptr);
            AttackMode = false;
            co_await Wait(kSearchPause);
            continue;
        }
        HealthController* target = struckHealth.Get();
        Collider* collider = struck.Get();
        // With the default range of 1.5 the limit is 3.5: a target that backs off to 3.0 during
        // the wind-up is still hit, one at 3.6 is not.
        const bool inReach = target && collider &&
                             glm::distance(target->transform().Position(), transform().Position()) <=
                                 attackDetectionRange.Value() + kReachSlack;
        if (inReach && target->health.Value() >= 1) Land(*collider, *target);
        // A miss costs the same recovery as a hit, and attack mode and focus last until it is
        // over.
        co_await Wait(attackRecoverDelay.Value());
        SetFocus(nullptr);
        AttackMode = false;
        co_await Wait(kSearchPause);
    }
}

void AttackController::Land(Collider& struck, HealthController& target) {
    Ref<Collider> struckRef = &struck;
    // No floor at zero: 4 health less 10 damage leaves -6, so readers must treat anything at or
    // below zero as dead. `target` is not touched after this line.
    target.health.Set(target.health.Value() - damage.Value());
    // A listener may have destroyed the struck fighter (its death); it is still here this frame.
    if (!struckRef) return;
    // Raised after the damage, so listeners that read the health see the lowered value.
    if (hitEvent) hitEvent->Raise(&struck.gameObject());
    if (!hitParticle.empty()) {
        if (GameObject* effect = engine().Instantiate(hitParticle, &struck.transform()))
            effect->SetActive(true);
    }
    if (Rigidbody* body = struck.attachedRigidbody()) {
        glm::vec3 away = struck.transform().Position() - transform().Position();
        const float length = glm::length(away);
        // Two fighters on the same spot give no push instead of a division by zero. Otherwise only
        // the direction counts: an offset of (1.2, 0, 1.6) has length 2 and gives an impulse of
        // (6, 0, 8).
        away = length < 0.00001f ? glm::vec3(0.0f) : away / length;
        body->AddForce(kPushStrength * away, ForceMode::Impulse);
    }
}

}  // namespace driftwood::battle
