// Image fill maths and sprite lookup.
#include "platform/ui/image.hpp"

#include <algorithm>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"

namespace driftwood::platform {

// Works out which part of an image a fill fraction shows, and looks up its sprite by name. The
// fraction is clamped as it is stored, so FilledRect stays within the full rect and Radial within
// one turn.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

const Sprite* Image::LoadedSprite() const {
    if (sprite.empty()) return nullptr;
    return engine().resources().LoadSprite(sprite);
}

UiRect Image::FilledRect(const UiRect& full) const {
    UiRect r = full;
    if (fillMethod == FillMethod::Horizontal) {
        r.size.x = full.size.x * _fillAmount;
        // A rect from x = 100 to 300 at 0.25 keeps a width of 50, moved to start at 250.
        if (fillOrigin == 1) r.min.x = full.max().x - r.size.x;
    } else if (fillMethod == FillMethod::Vertical) {
        r.size.y = full.size.y * _fillAmount;
        // Origin 0 is the bottom edge, which is the larger y on screen.
        if (fillOrigin != 1) r.min.y = full.max().y - r.size.y;
    }
    return r;
}

Image::RadialFill Image::Radial() const {
    constexpr float pi = std::numbers::pi_v<float>;
    float start = 0.0f;
    switch (fillOrigin) {
        case 0:
            start = 0.5f * pi;
            break;  // bottom (+y on screen)
        case 1:
            start = 0.0f;
            break;  // right
        case 2:
            start = -0.5f * pi;
            break;  // top
        default:
            start = pi;
            break;  // left
    }
    const float sweep = 2.0f * pi * _fillAmount;
    // Half filled from the top, clockwise, runs from -pi/2 by +pi through the right side to the
    // bottom.
    return {start, fillClockwise ? sweep : -sweep};
}

}  // namespace driftwood::platform
