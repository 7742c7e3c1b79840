// Building toy models from primitive shapes.
#include "scenes/templates/model_builder.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::scenes {

using namespace platform;

glm::vec4 Rgb(int r, int g, int b, float alpha) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            alpha};
}

GameObject& AddPivot(GameObject& parent, const std::string& name, glm::vec3 offset, glm::vec3 euler) {
    GameObject& pivot = parent.engine().CreateObject(name, &parent.transform());
    pivot.transform().SetLocalPosition(offset);
    pivot.transform().SetLocalEulerDegrees(euler);
    return pivot;
}

MeshRenderer& AddPart(GameObject& parent, Shape shape, glm::vec4 colour, glm::vec3 size, glm::vec3 offset,
                      glm::vec3 euler, const std::string& name) {
    GameObject& part = AddPivot(parent, name, offset, euler);
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(shape, MakeMaterial(name, colour), size);
    renderer.castShadow = false;
    return renderer;
}

}  // namespace driftwood::scenes
