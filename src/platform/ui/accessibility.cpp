// The player's display choices and their saved form.
#include "platform/ui/accessibility.hpp"

#include <algorithm>

#include "platform/storage/prefs_store.hpp"

namespace driftwood::platform {

// Holds three display choices behind setters that raise the revision only on a real change, so a
// view comparing it isn't laid out again for nothing. Load goes through the same setters, which
// puts saved values under the same checks, and Save writes the form Load reads back.
bool Accessibility::SetTextSize(int percent) {
    if (std::find(TextSizes.begin(), TextSizes.end(), percent) == TextSizes.end()) return false;
    if (percent != _textSize) {
        _textSize = percent;
        ++_revision;
    }
    return true;
}

void Accessibility::SetReducedMotion(bool on) {
    if (on == _reducedMotion) return;
    _reducedMotion = on;
    ++_revision;
}

void Accessibility::SetLeftHanded(bool on) {
    if (on == _leftHanded) return;
    _leftHanded = on;
    ++_revision;
}

void Accessibility::Load(const PrefsStore& prefs) {
    // A stored 110 is refused by SetTextSize and the present size stays; a stored 125 over 100
    // raises the revision once.
    if (prefs.HasKey(TextSizeKey)) SetTextSize(prefs.GetInt(TextSizeKey, 100));
    // Switches are on only for exactly 1, as the sound switches are.
    if (prefs.HasKey(ReducedMotionKey)) SetReducedMotion(prefs.GetInt(ReducedMotionKey, 0) == 1);
    if (prefs.HasKey(LeftHandedKey)) SetLeftHanded(prefs.GetInt(LeftHandedKey, 0) == 1);
}

void Accessibility::Save(PrefsStore& prefs) const {
    prefs.SetInt(TextSizeKey, _textSize);
    prefs.SetInt(ReducedMotionKey, _reducedMotion ? 1 : 0);
    prefs.SetInt(LeftHandedKey, _leftHanded ? 1 : 0);
}

Ease Accessibility::Soften(Ease ease) const {
    if (!_reducedMotion) return ease;
    // Each replacement keeps its direction (in, out or in-out), so OutBounce still slows towards
    // its end as OutQuad; eases outside these three families pass through unchanged.
    switch (ease) {
        case Ease::InBack:
        case Ease::InElastic:
        case Ease::InBounce:
            return Ease::InQuad;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::OutBounce:
            return Ease::OutQuad;
        case Ease::InOutBack:
        case Ease::InOutElastic:
        case Ease::InOutBounce:
            return Ease::InOutQuad;
        default:
            return ease;
    }
}

}  // namespace driftwood::platform
