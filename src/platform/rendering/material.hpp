// Material: colour and texture settings a renderer draws with. Renderers share materials;
// swapping a renderer's material changes how that one object looks.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace driftwood::platform {

class Material {
  public:
    Material() = default;
    Material(std::string materialName, glm::vec4 baseColor)
        : name(std::move(materialName)), color(baseColor) {}

    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    bool unlit = false;
    // The sea shader scrolls a procedural noise by the "_SurfaceNoise" offset.
    bool surfaceNoise = false;

    void SetTextureOffset(const std::string& property, glm::vec2 offset) { _offsets[property] = offset; }
    glm::vec2 GetTextureOffset(const std::string& property) const {
        auto it = _offsets.find(property);
        return it == _offsets.end() ? glm::vec2(0.0f) : it->second;
    }

  private:
    std::map<std::string, glm::vec2> _offsets;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, glm::vec4 color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace driftwood::platform
