// Pad lighting by trigger contacts.
#include "scenes/sandbox/sandbox_pad.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/tweens/tweens.hpp"

namespace driftwood::scenes {

// Counts the Player colliders inside: the step from 0 to 1 lights the pad and adds a visit, the
// step back to 0 dims it, so overlapping colliders make one visit.
void SandboxPad::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (_inside++ == 0) {
        ++_visits;
        if (material) platform::Tweens::Color(engine(), material, litColor, 0.15f).SetLink(gameObject());
        if (onVisit) onVisit();
    }
}

void SandboxPad::OnTriggerExit(platform::Collider& other) {
    // An exit without a matching enter is ignored, keeping the count from going negative.
    if (!other.CompareTag("Player") || _inside == 0) return;
    if (--_inside == 0 && material)
        platform::Tweens::Color(engine(), material, idleColor, 0.4f).SetLink(gameObject());
}

}  // namespace driftwood::scenes
