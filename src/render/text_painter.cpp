// TextPainter: line breaking with ImGui's word wrap, one aligned draw per line.
#include "render/text_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "render/ui_fonts.hpp"

namespace driftwood::render {

namespace {

// Clamping comes first because IM_COL32 packs four bytes by shifting, so a channel above 255 would
// spill into its neighbours. Adding 0.5 rounds instead of truncating: 0.5 becomes 127.5 + 0.5 =
// 128.
ImU32 ToColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                    static_cast<int>(c.b * 255.0f + 0.5f), static_cast<int>(c.a * 255.0f + 0.5f));
}

}  // namespace

// The lines are views into `text`, so the caller must keep that text alive for as long as it uses
// the layout.
TextPainter::Layout TextPainter::LayOut(std::string_view text, float width, const TextStyle& style) const {
    Layout layout;
    ImFont* font = _fonts.Pick(style.pixelSize, style.bold);
    // With no font or no size the layout has no lines, which Inside accepts as fitting.
    if (!font || style.pixelSize <= 0.0f) return layout;
    // Word wrapping wants the size relative to the baked font, unlike CalcTextSizeA, which takes
    // pixels. Text of 28 px picks the 34 px font, so the scale is about 0.82.
    const float scale = style.pixelSize / font->FontSize;
    layout.lineHeight = style.pixelSize * 1.15f;
    const char* p = text.data();
    const char* end = p + text.size();
    auto measure = [&](const char* a, const char* b) {
        return font->CalcTextSizeA(style.pixelSize, FLT_MAX, 0.0f, a, b).x;
    };
    // The comparison includes `end` so that a trailing newline opens one more line: "a\n" gives
    // two lines, and an empty string gives one.
    while (p <= end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        // Break the paragraph [p, lineEnd) at word boundaries to the width.
        const char* q = p;
        // The body runs at least once, so an empty paragraph still adds a line and blank lines
        // keep their height.
        do {
            const char* brk = lineEnd;
            if (style.wrap && width > 0.0f) {
                brk = font->CalcWordWrapPositionA(scale, q, lineEnd, width);
                // Taking at least one byte keeps the loop moving; with `brk` left at `q` it would
                // not end.
                if (brk == q && q < lineEnd) {  // a word wider than the box: cut it
                    ++brk;
                    layout.cutWord = true;
                }
                while (brk < lineEnd && (*brk & 0xC0) == 0x80) ++brk;  // never inside a code point
            }
            // Trailing spaces are left out of the width, or centred and right-aligned lines would
            // look shifted to the left.
            const char* trimmed = brk;
            while (trimmed > q && trimmed[-1] == ' ') --trimmed;
            layout.lines.push_back(
                {std::string_view(q, static_cast<std::size_t>(trimmed - q)), measure(q, trimmed)});
            q = brk;
            while (q < lineEnd && *q == ' ') ++q;
        } while (q < lineEnd);
        if (lineEnd >= end) break;
        p = lineEnd + 1;
    }
    for (const Line& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
    layout.size.y = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

bool TextPainter::Inside(const Layout& layout, glm::vec2 box, float pixelSize) {
    constexpr float Slack = 0.5f;
    if (layout.cutWord || layout.lines.empty()) return !layout.cutWord;
    // The last line counts with its glyph size alone. Two lines at 20 px have a line height of 23,
    // so they need 23 + 20 = 43 px, not 46.
    const float height = layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + pixelSize;
    return layout.size.x <= box.x + Slack && height <= box.y + Slack;
}

// Lays the text out again at each smaller size, since a smaller font also changes where lines
// break, and stops at the first size Inside accepts.
TextPainter::Fit TextPainter::FitInBox(std::string_view text, glm::vec2 box, const TextStyle& style) const {
    Fit fit{style.pixelSize, true};
    if (text.empty() || style.pixelSize <= 0.0f || box.x <= 0.0f || box.y <= 0.0f) return fit;
    TextStyle s = style;
    // The minimum keeps the own size from exceeding the requested one, so the floor is half of the
    // smaller of the two.
    const float own =
        style.ownPixelSize > 0.0f ? std::min(style.ownPixelSize, style.pixelSize) : style.pixelSize;
    const float smallest = own * MinFitRatio;
    for (;;) {
        // A word that only fits unbroken at a smaller size is shrunk rather than cut.
        const Layout layout = LayOut(text, box.x, s);
        if (Inside(layout, box, s.pixelSize)) {
            fit.pixelSize = s.pixelSize;
            return fit;
        }
        // This check follows the test of the layout, so the smallest size gets its own try before
        // the fit is given up.
        if (s.pixelSize <= smallest) break;
        // Each step takes off 6%. From 40 with an own size of 28 the sizes run 37.6, 35.3, 33.2,
        // 31.2, 29.4; the next would be 27.6, so 28 is tried first.
        const float next = std::max(smallest, s.pixelSize * 0.94f);
        // The steps from the own size, taken when the larger ones pass it.
        s.pixelSize = s.pixelSize > own && next < own ? own : next;
    }
    fit.pixelSize = smallest;
    fit.fits = false;
    return fit;
}

// Neither shrinks nor clips: text too big for the box runs over its edges, so callers fit or clip
// beforehand.
glm::vec2 TextPainter::Draw(ImDrawList& list, std::string_view text, glm::vec2 min, glm::vec2 max,
                            const TextStyle& style) const {
    ImFont* font = _fonts.Pick(style.pixelSize, style.bold);
    if (!font || style.pixelSize < 1.0f) return min;
    Layout layout = LayOut(text, max.x - min.x, style);
    float y = min.y;
    if (style.vertical == platform::VerticalAlign::Middle) y = 0.5f * (min.y + max.y - layout.size.y);
    if (style.vertical == platform::VerticalAlign::Bottom) y = max.y - layout.size.y;
    // DejaVu's line box carries the ascent; centre the glyphs a little lower than the raw box.
    const float baselinePad = (layout.lineHeight - style.pixelSize) * 0.5f;

    const ImU32 color = ToColor(style.color);
    // The effect's alpha is multiplied by the text's, so that a fading text takes its shadow
    // along: 0.75 at half opacity gives 0.375.
    const ImU32 effect =
        ToColor(glm::vec4(glm::vec3(style.effectColor), style.effectColor.a * style.color.a));
    glm::vec2 caret = {min.x, y + baselinePad};
    for (const Line& line : layout.lines) {
        float x = min.x;
        if (style.horizontal == platform::HorizontalAlign::Center) x = 0.5f * (min.x + max.x - line.width);
        if (style.horizontal == platform::HorizontalAlign::Right) x = max.x - line.width;
        ImVec2 at(x, y + baselinePad);
        const char* a = line.text.data();
        const char* b = a + line.text.size();
        // The effect goes into the list before the text itself, so the glyphs cover it where they
        // overlap.
        if (style.effect == platform::TextEffect::Shadow) {
            list.AddText(font, style.pixelSize, ImVec2(at.x + style.effectPixels, at.y + style.effectPixels),
                         effect, a, b);
        } else if (style.effect == platform::TextEffect::Outline) {
            const float d = style.effectPixels;
            const ImVec2 offsets[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
            for (ImVec2 o : offsets)
                list.AddText(font, style.pixelSize, ImVec2(at.x + o.x, at.y + o.y), effect, a, b);
        }
        list.AddText(font, style.pixelSize, at, color, a, b);
        caret = {x + line.width, at.y};
        y += layout.lineHeight;
    }
    return caret;
}

}  // namespace driftwood::render
