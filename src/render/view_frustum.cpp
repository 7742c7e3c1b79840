// ViewFrustum: planes read off the matrix's rows (clip-space -w <= x, y, z <= w).
#include "render/view_frustum.hpp"

namespace driftwood::render {

ViewFrustum ViewFrustum::FromViewProjection(const glm::mat4& m) {
    const glm::mat4 rows = glm::transpose(m);
    ViewFrustum f;
    f._planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    return f;
}

bool ViewFrustum::Sees(glm::vec3 lo, glm::vec3 hi) const {
    for (const glm::vec4& p : _planes) {
        // The box's corner furthest along the plane's normal.
        const glm::vec3 far{p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z};
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace driftwood::render
