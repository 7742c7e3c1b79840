// Screenshot: glReadPixels, row flip, PNG through stb_image_write (libstb holds the code).
#include "render/screenshot.hpp"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/gl.hpp"

namespace driftwood::render {

// Copies the back buffer into memory, top row first, and saves it as a PNG. Capture fills the size
// and the bytes together, and both Pixel and WritePng index rgba by that size, so the three must
// stay in step. Pixel answers transparent black outside the picture.
glm::u8vec4 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A zero or negative size returns an empty shot, which WritePng then refuses. The read framebuffer
// is bound before glReadBuffer, which acts on the bound one; that binding and the pack alignment
// stay changed afterwards.
Screenshot Screenshot::Capture(glm::ivec2 framebufferSize) {
    Screenshot shot;
    shot.width = framebufferSize.x;
    shot.height = framebufferSize.y;
    if (shot.width <= 0 || shot.height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(shot.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * shot.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; images from the top.
    shot.rgba.resize(bottomUp.size());
    // With 3 rows, image row 0 comes from GL row 2.
    for (int y = 0; y < shot.height; ++y)
        std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(shot.height - 1 - y) * row], row);
    return shot;
}

bool Screenshot::WritePng(const std::string& path, std::string* error) const {
    if (width <= 0 || height <= 0) {
        if (error) *error = "nothing was captured";
        return false;
    }
    // Encoded in memory and written here: stb ignores a failing close, so a full disk would pass.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot encode the picture";
        return false;
    }
    // Opening with "wb" empties an existing file, so it waits until the encoding has succeeded.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The flush pushes buffered bytes out, so a full disk shows up here and not just at the close.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved before fclose, which runs even after a failed write and may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

}  // namespace driftwood::render
