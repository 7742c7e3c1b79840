// UiFonts: loading DejaVu into the ImGui atlas.
#include "render/ui_fonts.hpp"

#include <imgui.h>

#include <filesystem>

#include "platform/content/content_location.hpp"

namespace driftwood::render {

namespace {

const char* const FontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                "/usr/local/share/fonts/"};

std::string FindFont(const char* file) {
    std::error_code ec;
    // An installed tree carries its own copy (cmake --install), so it runs where the package is absent.
    const auto installed = platform::InstalledDataDirectory(platform::ExecutableDirectory()) / "fonts" / file;
    if (std::filesystem::exists(installed, ec)) return installed.string();
    for (const char* dir : FontDirs) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

// Latin with its Western and Central European extensions, Cyrillic, and the few symbols a
// label may use (dashes, ellipsis, currency, arrows, squares and circles, stars, checks, heart).
const ImWchar* GlyphRanges() {
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x04FF, 0x2010,
                                     0x2026, 0x20AC, 0x20BD, 0x2190, 0x2195, 0x25A0, 0x25CF,
                                     0x2600, 0x2606, 0x2713, 0x2718, 0x2764, 0x2764, 0};
    return ranges;
}

}  // namespace

bool UiFonts::Load(std::string* error) {
    ImGuiIO& io = ImGui::GetIO();
    std::string regular = FindFont("DejaVuSans.ttf");
    std::string bold = FindFont("DejaVuSans-Bold.ttf");
    if (regular.empty()) {
        if (error) *error = "DejaVuSans.ttf not found (install fonts-dejavu-core); using the built-in font";
        ImFont* fallback = io.Fonts->AddFontDefault();
        _regular.fill(fallback);
        _bold.fill(fallback);
        _loaded = false;
        return false;
    }
    if (bold.empty()) bold = regular;
    ImFontConfig config;
    // Text is drawn at many sizes; no horizontal oversampling keeps the atlas small.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        _regular[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), Sizes[i], &config, GlyphRanges());
        _bold[i] = io.Fonts->AddFontFromFileTTF(bold.c_str(), Sizes[i], &config, GlyphRanges());
    }
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    io.FontDefault = _regular[1];
    _loaded = _regular[0] != nullptr;
    return _loaded;
}

ImFont* UiFonts::Pick(float pixelSize, bool bold) const {
    const auto& set = bold ? _bold : _regular;
    for (std::size_t i = 0; i < Sizes.size(); ++i)
        if (Sizes[i] >= pixelSize - 0.5f && set[i]) return set[i];
    return set.back()                            ? set.back()
           : ImGui::GetIO().Fonts->Fonts.empty() ? nullptr
                                                 : ImGui::GetIO().Fonts->Fonts[0];
}

}  // namespace driftwood::render
