// HandedLayout: on a screen canvas, swaps the sides of the widgets that hang from its left or right
// edge (the corner buttons) while the player asks for the left-handed layout, and swaps them back
// when they ask no more. Widgets centred across the screen stay where they are. Widgets added to the
// canvas later are swapped as they come.
#pragma once
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {

class RectTransform;

class HandedLayout : public Component {
  public:
    // Mirrors one widget across its parent's vertical centre line: anchors, pivot and offset.
    static void Mirror(RectTransform& rect);
    // True for a widget that hangs from a side edge rather than the centre line.
    static bool HangsFromASide(const RectTransform& rect);

    void Start() override;
    void Update() override;
    // Swaps what the choice asks for now (also done each frame).
    void Apply();

  private:
    std::vector<Ref<RectTransform>> _mirrored;
};

}  // namespace driftwood::platform
