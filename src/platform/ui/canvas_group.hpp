// CanvasGroup: alpha and input switches for a widget and everything under it.
//
// Effective values combine every enabled group from the object up to the top (or up to a group
// with ignoreParentGroups): alphas multiply, interactable and blocksRaycasts must all hold.
// - alpha: multiplies the drawn alpha of every graphic below. It does not change input: a group
//   at alpha 0 that still blocks raycasts still catches taps (an invisible blocker).
// - blocksRaycasts false: the widgets below are not hit; taps go through to what lies beneath.
// - interactable false: the widgets below still catch taps (so nothing beneath gets them) but no
//   button, slider, field or dropdown below responds, and Button::Click() does nothing.
#pragma once
#include <cstdint>

#include "platform/objects/component.hpp"

namespace driftwood::platform {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() { ++_census; }
    ~CanvasGroup() override { ++_census; }

    // Shorthands for the panel states the game uses: shown and taking input, or faded out and
    // letting taps through (alpha is left to a tween when `setAlpha` is false).
    void Show(bool setAlpha = true);
    void Hide(bool setAlpha = true);

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    // Bumped whenever a group is made or destroyed: a kept list of groups is good while it and
    // the hierarchy stay as they were (see CanvasGroupChain).
    static std::uint64_t Census() { return _census; }

  private:
    static inline std::uint64_t _census = 0;
};

}  // namespace driftwood::platform
