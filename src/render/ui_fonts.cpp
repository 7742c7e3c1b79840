// UiFonts: loading DejaVu into the ImGui atlas.
#include "render/ui_fonts.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/content/content_location.hpp"
#include "render/gl.hpp"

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

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    return bytes;
}

// The atlas copies a font it is not to own, once per size: each size reads our one copy instead.
ImFont* AddSize(ImFontAtlas& atlas, std::vector<unsigned char>& file, float size,
                const ImFontConfig& config) {
    ImFont* font =
        atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), size, &config, GlyphRanges());
    ImFontConfig& added = atlas.ConfigData.back();
    if (added.FontData != file.data()) {
        ImGui::MemFree(added.FontData);
        added.FontData = file.data();
        added.FontDataOwnedByAtlas = false;
    }
    return font;
}

}  // namespace

UiFonts::~UiFonts() {
    FinishBuild();
    Release();
}

void UiFonts::StartBuild() {
    FinishBuild();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
#ifdef __EMSCRIPTEN__
    atlas->Build();  // the page has no threads
#else
    _builder = std::thread([atlas] { atlas->Build(); });
#endif
}

void UiFonts::FinishBuild() {
    if (_builder.joinable()) _builder.join();
}

void UiFonts::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
}

bool UiFonts::Load(std::string* error) {
    ImGuiIO& io = ImGui::GetIO();
    std::string regular = FindFont("DejaVuSans.ttf");
    std::string bold = FindFont("DejaVuSans-Bold.ttf");
    if (!regular.empty()) _regularFile = ReadFile(regular);
    if (_regularFile.empty()) {
        if (error) *error = "DejaVuSans.ttf not found (install fonts-dejavu-core); using the built-in font";
        ImFont* fallback = io.Fonts->AddFontDefault();
        _regular.fill(fallback);
        _bold.fill(fallback);
        _loaded = false;
        return false;
    }
    _boldFile = bold.empty() || bold == regular ? std::vector<unsigned char>() : ReadFile(bold);
    std::vector<unsigned char>& boldFile = _boldFile.empty() ? _regularFile : _boldFile;
    ImFontConfig config;
    // Text is drawn at many sizes; no horizontal oversampling keeps the atlas small.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    config.FontDataOwnedByAtlas = false;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        _regular[i] = AddSize(*io.Fonts, _regularFile, Sizes[i], config);
        _bold[i] = AddSize(*io.Fonts, boldFile, Sizes[i], config);
    }
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    io.FontDefault = _regular[1];
    _loaded = _regular[0] != nullptr;
    return _loaded;
}

bool UiFonts::Upload(std::string* error) {
    FinishBuild();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    Release();
    while (glGetError() != GL_NO_ERROR) {
    }  // only this upload's errors below
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);  // SDL may leave it set
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: the white-with-coverage texels ImGui's shader expects.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    // Coverage only, read back as white with that alpha: a quarter of an RGBA atlas.
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        if (error)
            *error = "the font atlas (" + std::to_string(width) + "x" + std::to_string(height) +
                     ") was refused: GL error " + std::to_string(problem);
        Release();
        return false;
    }
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(_texture)));
    // The glyphs are measured from the fonts ImGui keeps; the texels and the files are no longer needed.
    atlas.ClearTexData();
    atlas.ClearInputData();
    _regularFile = {};
    _boldFile = {};
    return true;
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
