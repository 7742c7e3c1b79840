// SpritePainter: procedural shapes and icons.
#include "render/sprite_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/resources/resources.hpp"
#include "render/text_painter.hpp"

namespace driftwood::render {

namespace {

constexpr float Pi = 3.14159265358979f;

ImVec2 V(glm::vec2 p) {
    return ImVec2(p.x, p.y);
}

glm::vec4 Shade(glm::vec4 c, float k) {
    return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}
glm::vec4 Lighten(glm::vec4 c, float k) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), k), c.a};
}

// Tells DrawRadial to cut its wedge from an ellipse instead of a rectangle; the coin icon counts
// as round because DrawIcon builds it from discs.
bool IsRound(std::string_view shape) {
    return shape == "circle" || shape == "ring" || shape == "icon:coin" || shape == "icon:gold";
}

// A triangle fan from `centre` through `rim` without the seams that separate anti-aliased
// triangles would leave.
void Fan(ImDrawList& list, glm::vec2 centre, const std::vector<glm::vec2>& rim, ImU32 col) {
    if (rim.size() < 2) return;
    const int triangles = static_cast<int>(rim.size()) - 1;
    // PrimReserve sizes the buffers for exactly what follows: a rim of 5 points gives 4 triangles,
    // 12 indices and 6 vertices with the centre. Writing fewer or more would leave the draw list
    // inconsistent.
    list.PrimReserve(triangles * 3, static_cast<int>(rim.size()) + 1);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Read after PrimReserve, which can restart the index count, and before PrimWriteVtx, which
    // advances it.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(V(centre), uv, col);
    for (glm::vec2 p : rim) list.PrimWriteVtx(V(p), uv, col);
    // Triangle i joins the centre with rim points i and i + 1, sharing vertices with its
    // neighbours. A closed shape therefore needs its first rim point repeated at the end.
    for (int i = 0; i < triangles; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
}

// Returns n + 1 points, the last repeating the first, so callers drop it before handing the loop
// to ImGui. Angles grow clockwise on screen since y points down. A radius of 40 gives 32 segments,
// 10 gives the minimum 16 and 100 the maximum 64.
std::vector<glm::vec2> EllipsePoints(glm::vec2 c, float rx, float ry) {
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) * 0.8f), 16, 64);
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= n; ++i) {
        float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(c + glm::vec2(rx * std::cos(a), ry * std::sin(a)));
    }
    return pts;
}

void EllipseFilled(ImDrawList& list, glm::vec2 c, float rx, float ry, ImU32 col) {
    if (std::abs(rx - ry) < 0.5f) {
        list.AddCircleFilled(ImVec2(c.x, c.y), rx, col);
        return;
    }
    std::vector<glm::vec2> pts = EllipsePoints(c, rx, ry);
    pts.pop_back();
    std::vector<ImVec2> im;
    for (glm::vec2 p : pts) im.push_back(ImVec2(p.x, p.y));
    list.AddConvexPolyFilled(im.data(), static_cast<int>(im.size()), col);
}

void EllipseOutline(ImDrawList& list, glm::vec2 c, float rx, float ry, ImU32 col, float thickness) {
    std::vector<glm::vec2> pts = EllipsePoints(c, rx, ry);
    pts.pop_back();
    std::vector<ImVec2> im;
    for (glm::vec2 p : pts) im.push_back(ImVec2(p.x, p.y));
    list.AddPolyline(im.data(), static_cast<int>(im.size()), col, ImDrawFlags_Closed, thickness);
}

void Polygon(ImDrawList& list, std::initializer_list<glm::vec2> points, ImU32 col) {
    // ImGui wants clockwise order (on screen) for anti-aliased convex fills.
    std::vector<ImVec2> pts;
    for (glm::vec2 p : points) pts.push_back(V(p));
    list.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
}

// Reads up to six digits, four bits each; a character that is no hex digit counts as 0. "C8102E"
// yields 0xC8, 0x10 and 0x2E, or 200, 16 and 46 out of 255.
glm::vec4 Hex(std::string_view hex, float alpha) {
    unsigned v = 0;
    for (char ch : hex.substr(0, 6)) {
        v <<= 4;
        if (ch >= '0' && ch <= '9')
            v |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            v |= static_cast<unsigned>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            v |= static_cast<unsigned>(ch - 'A' + 10);
    }
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, alpha};
}

// A language's flag: "h:RRGGBB:…" stripes across, "v:RRGGBB:…" stripes down, "uk" the union flag
// drawn plainly. Drawn 3:2 inside the rect, with a thin dark edge.
void DrawFlag(ImDrawList& list, std::string_view pattern, const platform::UiRect& rect, float alpha) {
    glm::vec2 size = rect.size;
    // Shrinks the longer side to reach 3:2: a 300x100 rect becomes 150x100, a 120x120 one 120x80.
    // Division by the height relies on Draw having rejected empty rects.
    if (size.x / size.y > 1.5f)
        size.x = size.y * 1.5f;
    else
        size.y = size.x / 1.5f;
    const glm::vec2 min = rect.center() - 0.5f * size, max = min + size;
    auto col = [&](std::string_view hex) { return SpritePainter::Pack(Hex(hex, alpha)); };
    if (pattern == "uk") {
        list.AddRectFilled(V(min), V(max), col("012169"));
        // Everything scales from a fifth of the height. At height 100, t is 20: white diagonals 20
        // wide under red ones of 7, then a white cross of 34 under a red one of 20. Later calls
        // cover earlier ones, so the order matters.
        const float t = size.y * 0.2f;
        list.AddLine(V(min), V(max), col("FFFFFF"), t);
        list.AddLine(V({min.x, max.y}), V({max.x, min.y}), col("FFFFFF"), t);
        list.AddLine(V(min), V(max), col("C8102E"), t * 0.35f);
        list.AddLine(V({min.x, max.y}), V({max.x, min.y}), col("C8102E"), t * 0.35f);
        const glm::vec2 c = 0.5f * (min + max);
        list.AddRectFilled(V({c.x - t * 0.85f, min.y}), V({c.x + t * 0.85f, max.y}), col("FFFFFF"));
        list.AddRectFilled(V({min.x, c.y - t * 0.85f}), V({max.x, c.y + t * 0.85f}), col("FFFFFF"));
        list.AddRectFilled(V({c.x - t * 0.5f, min.y}), V({c.x + t * 0.5f, max.y}), col("C8102E"));
        list.AddRectFilled(V({min.x, c.y - t * 0.5f}), V({max.x, c.y + t * 0.5f}), col("C8102E"));
    } else if (pattern.size() > 2 && (pattern[0] == 'h' || pattern[0] == 'v') && pattern[1] == ':') {
        std::vector<std::string_view> colours;
        // Splits at colons after the two-character prefix. "h:FF0000:FFFFFF" is 15 long: the first
        // part runs from 2 to 8, the second from 9 to 15, and at becomes 16, ending the loop.
        for (std::size_t at = 2; at < pattern.size();) {
            std::size_t end = pattern.find(':', at);
            if (end == std::string_view::npos) end = pattern.size();
            colours.push_back(pattern.substr(at, end - at));
            at = end + 1;
        }
        const bool across = pattern[0] == 'h';
        const float n = static_cast<float>(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Stripe i covers the fraction from i / n to (i + 1) / n; with three colours the
            // middle one runs from 1/3 to 2/3. Neighbours compute their shared edge from the same
            // fraction, so no gap opens.
            const float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
            const glm::vec2 lo = across ? glm::vec2(min.x, glm::mix(min.y, max.y, a))
                                        : glm::vec2(glm::mix(min.x, max.x, a), min.y);
            const glm::vec2 hi = across ? glm::vec2(max.x, glm::mix(min.y, max.y, b))
                                        : glm::vec2(glm::mix(min.x, max.x, b), max.y);
            list.AddRectFilled(V(lo), V(hi), col(colours[i]));
        }
    }
    list.AddRect(V(min), V(max), SpritePainter::Pack({0.0f, 0.0f, 0.0f, 0.45f * alpha}), 0.0f, 0,
                 std::max(1.0f, size.y * 0.03f));
}

}  // namespace

// Clamping first keeps each channel within its byte, and adding 0.5 rounds instead of truncating:
// 0.5 becomes 128.
unsigned SpritePainter::Pack(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                    static_cast<int>(c.b * 255.0f + 0.5f), static_cast<int>(c.a * 255.0f + 0.5f));
}

void SpritePainter::Draw(ImDrawList& list, const platform::Sprite* sprite, const platform::UiRect& rect,
                         glm::vec4 color, float cornerPixels) const {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f) return;
    const ImVec2 a = V(rect.min), b = V(rect.max());
    if (!sprite) {
        list.AddRectFilled(a, b, Pack(color),
                           std::min(cornerPixels, 0.5f * std::min(rect.size.x, rect.size.y)));
        return;
    }
    const glm::vec4 col = sprite->color * color;
    const std::string_view shape = sprite->shape;
    const glm::vec2 c = rect.center();
    const float side = std::min(rect.size.x, rect.size.y);
    if (shape.rfind("icon:", 0) == 0) {
        // The icon gets the plain tint, not col, because DrawIcon multiplies by the sprite's
        // colour itself; passing col would apply it twice. Adding 5 skips "icon:".
        DrawIcon(list, sprite->shape.c_str() + 5, *sprite, rect, color);
    } else if (shape.rfind("flag:", 0) == 0) {
        // Flags carry their own colours, so sprite and tint affect them through alpha alone.
        DrawFlag(list, shape.substr(5), rect, col.a);
    } else if (shape == "circle") {
        EllipseFilled(list, c, 0.5f * rect.size.x, 0.5f * rect.size.y, Pack(col));
    } else if (shape == "ring") {
        float t = std::max(2.0f, side * 0.12f);
        // The stroke is centred on the radius, so pulling it in by half the thickness keeps the
        // ring inside the rect: side 100 gives t 12, radius 44 and an outer edge at 50.
        list.AddCircle(V(c), 0.5f * side - 0.5f * t, Pack(col), 0, t);
    } else if (shape == "diamond") {
        Polygon(list, {{c.x, rect.min.y}, {rect.max().x, c.y}, {c.x, rect.max().y}, {rect.min.x, c.y}},
                Pack(col));
    } else if (shape == "triangle") {
        Polygon(list, {{c.x, rect.min.y}, {rect.max().x, rect.max().y}, {rect.min.x, rect.max().y}},
                Pack(col));
    } else if (shape == "pill") {
        list.AddRectFilled(a, b, Pack(col), 0.5f * side);
    } else if (shape == "rounded") {
        // Here cornerPixels can raise the radius above a fifth of the side, while in the fallback
        // below it sets the radius: side 100 with 8 pixels gives 20 here and 8 there.
        list.AddRectFilled(a, b, Pack(col), std::max(cornerPixels, 0.2f * side));
    } else {
        list.AddRectFilled(a, b, Pack(col), std::min(cornerPixels, 0.5f * side));
    }
    if (!sprite->glyph.empty() && shape.rfind("icon:", 0) != 0) {
        TextStyle style;
        style.pixelSize = side * 0.6f;
        style.bold = true;
        style.color = glm::vec4(1.0f, 1.0f, 1.0f, col.a);
        style.effect = platform::TextEffect::Outline;
        style.effectPixels = std::max(1.0f, side * 0.03f);
        style.wrap = false;
        _text.Draw(list, sprite->glyph, rect.min, rect.max(), style);
    }
}

// Fills the part of the shape swept from startRadians: 0 points right, a positive sweep runs
// clockwise on screen and a negative one the other way. A missing sprite gives a rectangular
// wedge.
void SpritePainter::DrawRadial(ImDrawList& list, const platform::Sprite* sprite, const platform::UiRect& rect,
                               glm::vec4 color, float startRadians, float sweepRadians) const {
    if (std::abs(sweepRadians) < 1e-4f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const glm::vec4 col = sprite ? sprite->color * color : color;
    const std::string_view shape = sprite ? std::string_view(sprite->shape) : std::string_view();
    const glm::vec2 c = rect.center();
    const glm::vec2 half = 0.5f * rect.size;
    // A full turn takes 64 steps, a quarter 16; the minimum of 2 keeps small wedges drawable.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweepRadians) / (2.0f * Pi) * 64.0f)));
    if (shape == "ring") {
        const float side = std::min(rect.size.x, rect.size.y);
        // Same thickness and radius as the ring in Draw, so a partial ring lies exactly over a
        // full one; change both together.
        const float t = std::max(2.0f, side * 0.12f);
        list.PathArcTo(V(c), 0.5f * side - 0.5f * t, startRadians, startRadians + sweepRadians, steps);
        list.PathStroke(Pack(col), 0, t);
        return;
    }
    std::vector<glm::vec2> rim;
    rim.reserve(static_cast<std::size_t>(steps) + 1);
    const bool round = IsRound(shape);
    for (int i = 0; i <= steps; ++i) {
        float angle = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(steps);
        glm::vec2 d{std::cos(angle), std::sin(angle)};
        if (round) {
            rim.push_back(c + d * half);
        } else {
            // Where the ray from the centre leaves the rectangle.
            float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
            float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
            // For half extents 50 and 25 at 45 degrees, the side is reached after 70.7 and the
            // bottom after 35.4; the smaller wins and the point lands at (25, 25) from the centre.
            // The huge 1e9 rules out an edge the ray runs almost parallel to.
            rim.push_back(c + d * std::min(tx, ty));
        }
    }
    // Past half a turn the wedge is concave, so it is filled as a fan rather than as a convex
    // polygon.
    Fan(list, c, rim, Pack(col));
}

void SpritePainter::DrawIcon(ImDrawList& list, const char* nameText, const platform::Sprite& sprite,
                             const platform::UiRect& rect, glm::vec4 tint) const {
    const std::string name = nameText;
    const glm::vec4 col = sprite.color * tint;
    const glm::vec2 c = rect.center();
    const float s = std::min(rect.size.x, rect.size.y);
    // Icon coordinates run from -1 to 1 over the largest centred square, y down. In a 100x60 rect
    // at the origin, u is 30 and P(-1, -1) is (20, 0).
    const float u = 0.5f * s;                                                        // half side
    auto P = [&](float x, float y) { return glm::vec2(c.x + x * u, c.y + y * u); };  // -1..1 box
    const ImU32 main = Pack(col), dark = Pack(Shade(col, 0.62f)), light = Pack(Lighten(col, 0.45f));
    const ImU32 white = Pack(glm::vec4(1, 1, 1, col.a)), ink = Pack(glm::vec4(0.1f, 0.1f, 0.12f, col.a));
    const float line = std::max(1.5f, s * 0.09f);
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == n) return true;
        return false;
    };

    if (is({"coin", "gold"})) {
        // The main disc sits 0.06 higher and is 0.06 smaller, so both tops meet at -0.9 while the
        // dark one shows as a rim below, from 0.78 to 0.9.
        list.AddCircleFilled(V(c), 0.9f * u, dark);
        list.AddCircleFilled(V(P(0, -0.06f)), 0.84f * u, main);
        list.AddCircle(V(P(0, -0.06f)), 0.58f * u, dark, 0, std::max(1.0f, s * 0.05f));
        list.AddCircleFilled(V(P(-0.3f, -0.36f)), 0.12f * u, light);
    } else if (is({"wood", "log"})) {
        list.AddRectFilled(V(P(-0.85f, -0.4f)), V(P(0.6f, 0.4f)), main, 0.4f * u);
        list.AddLine(V(P(-0.6f, -0.1f)), V(P(0.3f, -0.1f)), dark, std::max(1.0f, s * 0.04f));
        list.AddLine(V(P(-0.4f, 0.15f)), V(P(0.4f, 0.15f)), dark, std::max(1.0f, s * 0.04f));
        EllipseFilled(list, P(0.6f, 0), 0.28f * u, 0.4f * u, light);
        EllipseOutline(list, P(0.6f, 0), 0.14f * u, 0.2f * u, dark, std::max(1.0f, s * 0.03f));
    } else if (is({"metal", "ingot"})) {
        Polygon(list, {P(-0.55f, -0.35f), P(0.55f, -0.35f), P(0.85f, 0.4f), P(-0.85f, 0.4f)}, main);
        Polygon(list, {P(-0.5f, -0.35f), P(0.5f, -0.35f), P(0.6f, -0.1f), P(-0.6f, -0.1f)}, light);
    } else if (is({"fish"})) {
        Polygon(list, {P(0.35f, 0), P(0.9f, -0.45f), P(0.9f, 0.45f)}, dark);
        EllipseFilled(list, P(-0.15f, 0), 0.65f * u, 0.42f * u, main);
        list.AddCircleFilled(V(P(-0.5f, -0.08f)), 0.09f * u, ink);
        list.AddLine(V(P(-0.1f, -0.3f)), V(P(-0.1f, 0.3f)), dark, std::max(1.0f, s * 0.04f));
    } else if (is({"crate", "weaponbox", "box"})) {
        list.AddRectFilled(V(P(-0.8f, -0.8f)), V(P(0.8f, 0.8f)), main, 0.08f * u);
        list.AddRect(V(P(-0.8f, -0.8f)), V(P(0.8f, 0.8f)), dark, 0.08f * u, 0, line);
        list.AddLine(V(P(-0.7f, -0.7f)), V(P(0.7f, 0.7f)), dark, line);
        list.AddLine(V(P(0.7f, -0.7f)), V(P(-0.7f, 0.7f)), dark, line);
    } else if (is({"sword"})) {
        list.AddLine(V(P(-0.55f, 0.55f)), V(P(0.75f, -0.75f)), light, 1.6f * line);
        list.AddLine(V(P(-0.7f, 0.2f)), V(P(-0.2f, 0.7f)), main, 1.2f * line);
        list.AddLine(V(P(-0.5f, 0.5f)), V(P(-0.85f, 0.85f)), dark, 1.4f * line);
    } else if (is({"shield"})) {
        Polygon(list, {P(-0.75f, -0.8f), P(0.75f, -0.8f), P(0.75f, 0.0f), P(0.0f, 0.9f), P(-0.75f, 0.0f)},
                main);
        // The stripe stops at 0.75, just inside the tapering edge, which at x = 0.1 lies at 0.9 -
        // 0.1 * 1.2 = 0.78.
        Polygon(list, {P(-0.1f, -0.8f), P(0.1f, -0.8f), P(0.1f, 0.75f), P(-0.1f, 0.75f)}, light);
    } else if (is({"helmet"})) {
        // With y down, Pi to 2 Pi is the upper half circle; the lock's shackle and the crew's
        // shoulders use the same range. The brim then covers the flat base.
        list.PathArcTo(V(P(0, 0.2f)), 0.72f * u, Pi, 2.0f * Pi, 24);
        list.PathFillConvex(main);
        list.AddRectFilled(V(P(-0.9f, 0.15f)), V(P(0.9f, 0.38f)), dark, 0.1f * u);
        list.AddRectFilled(V(P(-0.08f, -0.5f)), V(P(0.08f, 0.15f)), light);
    } else if (is({"flag"})) {
        list.AddLine(V(P(-0.6f, -0.9f)), V(P(-0.6f, 0.9f)), dark, line);
        Polygon(list, {P(-0.55f, -0.85f), P(0.8f, -0.5f), P(-0.55f, -0.1f)}, main);
    } else if (is({"lock"})) {
        list.PathArcTo(V(P(0, -0.2f)), 0.42f * u, Pi, 2.0f * Pi, 16);
        list.PathStroke(dark, 0, 1.3f * line);
        // The legs run down to 0.05, past the body's top at 0, so the body drawn next hides their
        // ends.
        list.AddLine(V(P(-0.42f, -0.2f)), V(P(-0.42f, 0.05f)), dark, 1.3f * line);
        list.AddLine(V(P(0.42f, -0.2f)), V(P(0.42f, 0.05f)), dark, 1.3f * line);
        list.AddRectFilled(V(P(-0.7f, 0.0f)), V(P(0.7f, 0.85f)), main, 0.12f * u);
        list.AddCircleFilled(V(P(0, 0.38f)), 0.12f * u, dark);
    } else if (is({"play", "ad", "video"})) {
        list.AddRectFilled(V(P(-0.9f, -0.65f)), V(P(0.9f, 0.65f)), main, 0.25f * u);
        Polygon(list, {P(-0.25f, -0.38f), P(0.42f, 0.0f), P(-0.25f, 0.38f)}, white);
    } else if (is({"star"})) {
        std::vector<glm::vec2> rim;
        // Eleven points 36 degrees apart, starting straight up, alternate tips at 0.95 and notches
        // at 0.42. Point 10 repeats point 0 to close the fan, which can fill this concave outline.
        for (int i = 0; i <= 10; ++i) {
            float a = -0.5f * Pi + Pi * 0.2f * static_cast<float>(i);
            float r = (i % 2 == 0) ? 0.95f : 0.42f;
            rim.push_back(P(r * std::cos(a), r * std::sin(a)));
        }
        Fan(list, c, rim, main);
    } else if (is({"heart"})) {
        list.AddCircleFilled(V(P(-0.38f, -0.25f)), 0.42f * u, main);
        list.AddCircleFilled(V(P(0.38f, -0.25f)), 0.42f * u, main);
        Polygon(list, {P(-0.78f, -0.12f), P(0.78f, -0.12f), P(0.0f, 0.85f)}, main);
    } else if (is({"check"})) {
        ImVec2 pts[3] = {V(P(-0.7f, 0.0f)), V(P(-0.2f, 0.5f)), V(P(0.75f, -0.55f))};
        list.AddPolyline(pts, 3, main, 0, 1.6f * line);
    } else if (is({"cross", "close"})) {
        list.AddLine(V(P(-0.6f, -0.6f)), V(P(0.6f, 0.6f)), main, 1.6f * line);
        list.AddLine(V(P(0.6f, -0.6f)), V(P(-0.6f, 0.6f)), main, 1.6f * line);
    } else if (is({"plus"})) {
        list.AddLine(V(P(-0.7f, 0)), V(P(0.7f, 0)), main, 1.6f * line);
        list.AddLine(V(P(0, -0.7f)), V(P(0, 0.7f)), main, 1.6f * line);
    } else if (is({"arrow", "back"})) {
        // The back arrow mirrors x by f. Its head lists the points in reverse, because mirroring
        // alone would turn them anticlockwise and spoil the anti-aliased edge.
        float f = name == "back" ? -1.0f : 1.0f;
        list.AddLine(V(P(-0.7f * f, 0)), V(P(0.3f * f, 0)), main, 1.6f * line);
        Polygon(list,
                f > 0 ? std::initializer_list<glm::vec2>{P(0.1f, -0.55f), P(0.85f, 0), P(0.1f, 0.55f)}
                      : std::initializer_list<glm::vec2>{P(-0.1f, 0.55f), P(-0.85f, 0), P(-0.1f, -0.55f)},
                main);
    } else if (is({"gear", "settings"})) {
        // Eight teeth 45 degrees apart start at 0.45, inside the disc of 0.62 drawn over them, so
        // no gap shows at their roots.
        for (int i = 0; i < 8; ++i) {
            float a = Pi * 0.25f * static_cast<float>(i);
            list.AddLine(V(P(0.45f * std::cos(a), 0.45f * std::sin(a))),
                         V(P(0.9f * std::cos(a), 0.9f * std::sin(a))), main, 0.3f * s);
        }
        list.AddCircleFilled(V(c), 0.62f * u, main);
        list.AddCircleFilled(V(c), 0.25f * u, dark);
    } else if (is({"crew", "person"})) {
        list.AddCircleFilled(V(P(0, -0.45f)), 0.35f * u, main);
        list.PathArcTo(V(P(0, 0.9f)), 0.75f * u, Pi, 2.0f * Pi, 20);
        list.PathFillConvex(main);
    } else if (is({"trophy", "cup"})) {
        // From 0 to Pi the arc is the lower half: the bowl hangs from y = -0.55 down to 0.05,
        // overlapping the stem that starts at 0.
        list.PathArcTo(V(P(0, -0.55f)), 0.6f * u, 0.0f, Pi, 20);
        list.PathFillConvex(main);
        list.AddRectFilled(V(P(-0.6f, -0.8f)), V(P(0.6f, -0.55f)), main);
        list.AddRectFilled(V(P(-0.1f, 0.0f)), V(P(0.1f, 0.5f)), dark);
        list.AddRectFilled(V(P(-0.45f, 0.5f)), V(P(0.45f, 0.75f)), main, 0.08f * u);
    } else if (is({"anchor"})) {
        list.AddLine(V(P(0, -0.6f)), V(P(0, 0.75f)), main, line);
        list.AddLine(V(P(-0.35f, -0.35f)), V(P(0.35f, -0.35f)), main, line);
        list.AddCircle(V(P(0, -0.75f)), 0.15f * u, main, 0, line);
        // The arc's lowest point is 0.1 + 0.65 = 0.75, where the shaft ends, so hook and shaft
        // join.
        list.PathArcTo(V(P(0, 0.1f)), 0.65f * u, 0.1f * Pi, 0.9f * Pi, 16);
        list.PathStroke(main, 0, line);
    } else {
        // An unknown name is not an error: its glyph, or failing that the name itself, is drawn as
        // text. The return skips the glyph overlay below, which would otherwise draw it a second
        // time.
        TextStyle style;
        style.pixelSize = s * 0.7f;
        style.bold = true;
        style.color = col;
        style.wrap = false;
        _text.Draw(list, sprite.glyph.empty() ? name : sprite.glyph, rect.min, rect.max(), style);
        return;
    }
    if (!sprite.glyph.empty()) {
        TextStyle style;
        style.pixelSize = s * 0.45f;
        style.bold = true;
        style.color = glm::vec4(1.0f, 1.0f, 1.0f, col.a);
        style.effect = platform::TextEffect::Outline;
        style.effectPixels = std::max(1.0f, s * 0.03f);
        style.wrap = false;
        _text.Draw(list, sprite.glyph, rect.min, rect.max(), style);
    }
}

}  // namespace driftwood::render
