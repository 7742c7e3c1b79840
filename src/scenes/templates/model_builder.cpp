// Building toy models from primitive shapes.
#include "scenes/templates/model_builder.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::scenes {

using namespace platform;

// The casts come before the division because integer division would turn every channel below 255
// into 0. Alpha is already 0..1 and passes through unchanged; nothing is clamped.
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

// Offset and turn go on the child object, while `size` goes to the renderer and leaves the
// object's scale alone. The renderer is returned so a caller can switch the shadow back on.
MeshRenderer& AddPart(GameObject& parent, Shape shape, glm::vec4 colour, glm::vec3 size, glm::vec3 offset,
                      glm::vec3 euler, const std::string& name) {
    GameObject& part = AddPivot(parent, name, offset, euler);
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(shape, MakeMaterial(name, colour), size);
    renderer.castShadow = false;
    return renderer;
}

GameObject& AddSignBoard(GameObject& parent, glm::vec3 at, float height, glm::vec2 size, glm::vec4 face,
                         glm::vec4 rim) {
    GameObject& sign = AddPivot(parent, "Sign", at);
    // Shapes are centred, so lifting the post by half its height puts its foot at `at`.
    AddPart(sign, Shape::Cylinder, rim, {0.1f, height, 0.1f}, {0, 0.5f * height, 0.05f}, {}, "SignPost");
    // Leaning back by the camera's tilt less a little, so it still reads as a board standing up.
    GameObject& board = AddPivot(sign, "Board", {0, height, 0}, {40, 0, 0});
    // The extra 0.12 leaves a 0.06 border on each side. The face's front lies at z -0.035, ahead
    // of the rim's -0.01, so it is not buried.
    AddPart(board, Shape::Box, rim, {size.x + 0.12f, size.y + 0.12f, 0.06f}, {0, 0, 0.02f}, {}, "Rim")
        .castShadow = true;
    AddPart(board, Shape::Box, face, {size.x, size.y, 0.05f}, {0, 0, -0.01f}, {}, "Face");
    // Turning -90 about x sends the pivot's y axis to the board's -z, its front; z -0.05 keeps the
    // emblem 0.015 clear of the face.
    return AddPivot(board, "Emblem", {0, 0, -0.05f}, {-90, 0, 0});
}

}  // namespace driftwood::scenes
