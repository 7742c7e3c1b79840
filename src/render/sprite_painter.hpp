// SpritePainter: draws a platform::Sprite from its description — no bitmaps — into a
// rectangle of an ImGui draw list, whole or as a radial gauge.
//
// Sprite::shape vocabulary (anything else draws as a square):
//   square, rounded, circle, ring, diamond, triangle, pill
//   icon:<name> — a small picture on a transparent ground: coin, gold, wood, log, metal,
//     ingot, fish, crate, weaponbox, box, sword, shield, helmet, flag, lock, play, ad, video,
//     star, heart, check, cross, close, plus, arrow, back, gear, settings, crew, person,
//     trophy, cup, anchor; an unknown name draws its `glyph` (or the name) as text.
// Sprite::glyph, when set, is drawn centred on top in bold (a letter, a digit, an emoji-free
// symbol) in white with a dark outline, sized to the rectangle.
#pragma once
#include <glm/glm.hpp>

#include "platform/ui/ui_rect.hpp"

struct ImDrawList;

namespace driftwood::platform {
struct Sprite;
}

namespace driftwood::render {

class TextPainter;

class SpritePainter {
  public:
    explicit SpritePainter(const TextPainter& text) : _text(text) {}

    // `sprite` null: a plain (optionally rounded) rectangle in `color`. Colours multiply.
    void Draw(ImDrawList& list, const platform::Sprite* sprite, const platform::UiRect& rect, glm::vec4 color,
              float cornerPixels) const;
    // The pie slice of a radial gauge: angles in screen radians (0 = +x, clockwise positive).
    void DrawRadial(ImDrawList& list, const platform::Sprite* sprite, const platform::UiRect& rect,
                    glm::vec4 color, float startRadians, float sweepRadians) const;

    static unsigned Pack(glm::vec4 color);

  private:
    void DrawIcon(ImDrawList& list, const char* name, const platform::Sprite& sprite,
                  const platform::UiRect& rect, glm::vec4 color) const;
    const TextPainter& _text;
};

}  // namespace driftwood::render
