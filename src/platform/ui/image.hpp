// Image: a sprite (or a flat colour) filling its rect, optionally drawn only in part as a gauge.
#pragma once
#include <string>

#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {

struct Sprite;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    // A Sprite registered in Resources; empty = a plain rectangle in `color`.
    std::string sprite;
    float cornerRadius = 0.0f;  // canvas units; the renderer rounds the corners
    bool preserveAspect = false;

    // Gauge drawing. With FillMethod::None the whole image is drawn whatever fillAmount says.
    FillMethod fillMethod = FillMethod::None;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // kept within 0..1

    // The Sprite named by `sprite`, or null (none named, or unknown).
    const Sprite* LoadedSprite() const;

    // Horizontal/Vertical fills: the part of `full` that is drawn (full otherwise). The renderer
    // shows the same part of the sprite (cut, not squeezed).
    UiRect FilledRect(const UiRect& full) const;
    // Radial360: the drawn pie slice around the rect's centre. Angles are radians in screen
    // coordinates (0 = +x, growing toward +y, i.e. clockwise on screen); sweep is signed.
    struct RadialFill {
        float startRadians;
        float sweepRadians;
    };
    RadialFill Radial() const;

  private:
    float _fillAmount = 1.0f;
};

}  // namespace driftwood::platform
