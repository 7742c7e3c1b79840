// UiFonts: DejaVu Sans, regular and bold, baked into ImGui's atlas at a few pixel sizes;
// text of any size is drawn with the nearest baked size at or above it, scaled down.
// The atlas lives on the GPU only: one byte a texel where the context can swizzle (the glyphs
// are coverage alone), RGBA in WebGL; the CPU copies and the font files go once it is uploaded.
#pragma once
#include <array>
#include <string>
#include <thread>
#include <vector>

struct ImFont;

namespace driftwood::render {

class UiFonts {
  public:
    static constexpr std::array<float, 5> Sizes{16.0f, 24.0f, 34.0f, 48.0f, 64.0f};

    UiFonts() = default;
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Adds the fonts to the current ImGui context's atlas. Falls back to ImGui's built-in font,
    // with a warning, when the files are missing.
    bool Load(std::string* error = nullptr);
    // Bakes the glyphs on a worker thread (where there are threads) while the window opens.
    // Until FinishBuild, ImGui must not be used on any other thread.
    void StartBuild();
    void FinishBuild();
    // Hands the baked atlas to ImGui as a texture of the current GL context (a GL context and
    // ImGui's current context needed); false, with the reason, when GL refused it.
    bool Upload(std::string* error = nullptr);
    // Gives the texture back; the GL context must still be current.
    void Release();
    ImFont* Pick(float pixelSize, bool bold) const;
    bool loaded() const { return _loaded; }
    unsigned texture() const { return _texture; }

  private:
    std::array<ImFont*, Sizes.size()> _regular{};
    std::array<ImFont*, Sizes.size()> _bold{};
    // The font files, read once and shared by every size until the atlas is baked.
    std::vector<unsigned char> _regularFile, _boldFile;
    std::thread _builder;
    unsigned _texture = 0;
    bool _loaded = false;
};

}  // namespace driftwood::render
