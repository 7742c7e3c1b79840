// Small helpers that build toy models out of primitive shapes, one child object per part,
// so a template file can describe a silhouette in a few lines.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/objects/game_object.hpp"
#include "platform/rendering/material.hpp"
#include "platform/rendering/mesh_renderer.hpp"

namespace driftwood::scenes {

// A colour from 0..255 channels, for palettes that read like a designer's.
glm::vec4 Rgb(int r, int g, int b, float alpha = 1.0f);

// Adds a child under `parent` at `offset` turned by `euler` (degrees) that draws one shape of
// `size` (shapes fill the unit cube; cylinders and cones stand along y, cones point up).
// Each part gets a material of its own, so a colour tween on one item never tints another.
// Parts cast no blob shadow unless asked: one shadow per item reads cleaner than one per part.
platform::MeshRenderer& AddPart(platform::GameObject& parent, platform::Shape shape, glm::vec4 colour,
                                glm::vec3 size, glm::vec3 offset = glm::vec3(0.0f),
                                glm::vec3 euler = glm::vec3(0.0f), const std::string& name = "Part");

// An empty child to tilt or lift a group of parts as one.
platform::GameObject& AddPivot(platform::GameObject& parent, const std::string& name,
                               glm::vec3 offset = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));

// A signboard on a post standing at `at` (the post's foot), its face of `size` (width, height)
// at `height`, leaning back so the camera above sees it nearly face on. Returns a pivot on the
// face whose y axis points out of the board toward the camera: a toy item built there shows its
// outline as it does lying on the deck.
platform::GameObject& AddSignBoard(platform::GameObject& parent, glm::vec3 at, float height, glm::vec2 size,
                                   glm::vec4 face, glm::vec4 rim);

}  // namespace driftwood::scenes
