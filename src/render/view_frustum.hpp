// ViewFrustum: the six planes of a view-projection matrix, for skipping what lies wholly outside
// the picture. Only a box that no plane has entirely on its outer side counts as seen, so the test
// keeps a few boxes that miss the picture near its corners, and never drops one that shows.
#pragma once
#include <array>
#include <glm/glm.hpp>

namespace driftwood::render {

class ViewFrustum {
  public:
    static ViewFrustum FromViewProjection(const glm::mat4& viewProjection);
    // The world-aligned box from `lo` to `hi` reaches into the view.
    bool Sees(glm::vec3 lo, glm::vec3 hi) const;

  private:
    std::array<glm::vec4, 6> _planes{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace driftwood::render
