// UiFonts: DejaVu Sans, regular and bold, baked into ImGui's atlas at a few pixel sizes;
// text of any size is drawn with the nearest baked size at or above it, scaled down.
#pragma once
#include <array>
#include <string>

struct ImFont;

namespace driftwood::render {

class UiFonts {
  public:
    static constexpr std::array<float, 5> Sizes{16.0f, 24.0f, 34.0f, 48.0f, 64.0f};

    // Adds the fonts to the current ImGui context's atlas (before the backend builds it).
    // Falls back to ImGui's built-in font, with a warning, when the files are missing.
    bool Load(std::string* error = nullptr);
    ImFont* Pick(float pixelSize, bool bold) const;
    bool loaded() const { return _loaded; }

  private:
    std::array<ImFont*, Sizes.size()> _regular{};
    std::array<ImFont*, Sizes.size()> _bold{};
    bool _loaded = false;
};

}  // namespace driftwood::render
