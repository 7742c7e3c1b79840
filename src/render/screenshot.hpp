// Screenshot: the current framebuffer read back as RGBA rows (top row first), and its PNG.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace driftwood::render {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

    glm::u8vec4 Pixel(int x, int y) const;

    // Reads the back buffer of the current context (call before the swap).
    static Screenshot Capture(glm::ivec2 framebufferSize);
    // False (with the reason) when the file cannot be written.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace driftwood::render
