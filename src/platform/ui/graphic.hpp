// Graphic: what Image and Text share: a colour, whether it catches taps, and the tint a button
// or other selectable puts on its target graphic.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"

namespace driftwood::platform {

class RectTransform;

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};  // straight (not premultiplied) RGBA, 0..1
    // Whether a tap on this graphic's rect is caught (by the nearest selectable above it, or just
    // swallowed). Images default to true, texts to false.
    bool raycastTarget = true;
    // Written by the Selectable whose targetGraphic this is (normal/pressed/disabled colour).
    glm::vec4 tint{1.0f};

    Graphic() { ++_census; }
    ~Graphic() override { ++_census; }
    // Bumped whenever a graphic is made or destroyed, so a control without one looks again only then.
    static std::uint64_t Census() { return _census; }

    void Awake() override;

    RectTransform& rectTransform() const;
    // The colour to draw with: colour × tint, alpha also × the effective CanvasGroup alpha.
    glm::vec4 DrawColor() const;

  private:
    static inline std::uint64_t _census = 0;
};

}  // namespace driftwood::platform
