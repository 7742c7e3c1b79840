// Primitive shapes: each fits the unit cube, with unit normals and indices in range.
#include "render/primitive_meshes.hpp"

#include <gtest/gtest.h>

namespace driftwood::render {
namespace {

using platform::Shape;

// Builds meshes with MakeShape and checks their raw vertices and indices, with no window needed.
// One test compares bounds, normal lengths and index ranges with a table; the other compares
// triangle centres with normals.
TEST(PrimitiveMeshesTest, EveryShapeFillsTheUnitCube) {
    struct Case {
        Shape shape;
        glm::vec3 lo, hi;
    };
    const Case cases[] = {
        {Shape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Capsule, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        MeshData m = MakeShape(c.shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The bounds start inverted, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.lo[axis], 1e-3f);
            EXPECT_NEAR(hi[axis], c.hi[axis], 1e-3f);
        }
        // An index equal to the vertex count would already read past the end.
        for (auto i : m.indices) EXPECT_LT(i, m.vertices.size());
    }
}

TEST(PrimitiveMeshesTest, NormalsPointOutward) {
    // Away from the centre for closed shapes: lighting would otherwise be inside out.
    for (Shape shape : {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Cone}) {
        SCOPED_TRACE(static_cast<int>(shape));
        MeshData m = MakeShape(shape);
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            // These shapes are centred on the origin, so a triangle's centre also serves as its
            // outward direction. On the box's top face the centre has y = 0.5 and the normal is
            // (0, 1, 0), giving 0.5. A flat plane through the origin would give 0 and could not
            // pass.
            glm::vec3 centre = (m.vertices[m.indices[t]].position + m.vertices[m.indices[t + 1]].position +
                                m.vertices[m.indices[t + 2]].position) /
                               3.0f;
            glm::vec3 normal = m.vertices[m.indices[t]].normal;
            EXPECT_GT(glm::dot(centre, normal), 0.0f);
        }
    }
}

}  // namespace
}  // namespace driftwood::render
