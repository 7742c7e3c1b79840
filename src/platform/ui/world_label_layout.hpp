// WorldLabelLayout: keeps the labels that float over the world (billboard canvases: prices, order
// badges, "MAX" signs, health bars) readable on screen. Each LateUpdate, after the camera has
// moved, the shown labels are taken nearest the camera first:
// - a label whose object is on screen but that sticks out at the left or right edge is slid
//   sideways until it is whole (by at most `maxSlide` metres);
// - a label whose screen rectangle meets one already placed is raised along the camera's up
//   until it clears them all, by at most `maxLift` metres (past that it stays where it is).
// A crowd label (Canvas::crowdLabel, a fighter's bar) instead takes the first free place of a few
// next to its own: where it hangs, where it was last frame, a row or two up, half its width to
// either side; with none free it is left out for the frame (the nearer ones keep theirs).
// `keepClear` holds parts of the screen (reference pixels of a 540×960 screen, scaled to the real
// one) that count as already taken, such as a hint the scene shows over the world.
// It moves no object: the canvases' billboardOffset carries the offset to drawing and to every
// CanvasToWorld.
//
// Create it after the camera and its follow, so it reads this frame's view.
#pragma once

#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {

class Canvas;

class WorldLabelLayout : public Component {
  public:
    float maxLift = 1.6f;    // metres
    float maxSlide = 2.5f;   // metres
    float gapPixels = 2.0f;  // kept between two labels, and from the screen's edge
    std::vector<UiRect> keepClear;

    // Labels moved this frame.
    int moved() const { return _moved; }

    // Crowd labels left out this frame.
    int hidden() const { return static_cast<int>(_hidden.size()); }

    void LateUpdate() override;

  private:
    int _moved = 0;
    std::vector<Ref<Canvas>> _hidden;
};

}  // namespace driftwood::platform
