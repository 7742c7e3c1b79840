// PrimitiveMeshes: generation of the unit shapes and their upload.
#include "render/primitive_meshes.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "render/gl.hpp"

namespace driftwood::render {

namespace {

using Vertex = MeshData::Vertex;

// Appends one vertex and returns its index for the triangle lists. Indices are 16 bits wide, so a
// mesh must stay within 65536 vertices; the largest built here, a sphere of 20 slices and 12
// stacks, has 21 * 13 = 273.
std::uint16_t Push(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// The corners go round the outline, because both triangles share the diagonal from a to c;
// swapping two neighbours would fold the quad over itself.
void Quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat disc of radius 0.5 at height y facing `up` (+1) or down (-1).
void Cap(MeshData& m, int slices, float y, float up) {
    // `up` sets only the normal. The winding is the same for both directions, which works because
    // the renderer draws with face culling off.
    const std::uint16_t centre = Push(m, {0, y, 0}, {0, up, 0});
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    // One rim vertex more than there are slices: the last repeats the first at a full turn, so the
    // fan below can use first + i + 1 without wrapping.
    for (int i = 0; i <= slices; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
        Push(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, up, 0});
    }
    for (int i = 0; i < slices; ++i)
        m.indices.insert(m.indices.end(), {centre, static_cast<std::uint16_t>(first + i),
                                           static_cast<std::uint16_t>(first + i + 1)});
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, since a corner shared by three faces could
// carry only one normal and the edges would shade round.
MeshData MakeBox() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (glm::vec3 n : normals) {
        // Two axes spanning the face.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u must not be parallel to n or this product is zero, hence the x axis for the top and
        // bottom. For n = (0, 1, 0), u = (1, 0, 0) gives v = (0, 0, -1).
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        auto a = Push(m, c - 0.5f * u - 0.5f * v, n);
        auto b = Push(m, c + 0.5f * u - 0.5f * v, n);
        auto cc = Push(m, c + 0.5f * u + 0.5f * v, n);
        auto d = Push(m, c - 0.5f * u + 0.5f * v, n);
        Quad(m, a, b, cc, d);
    }
    return m;
}

// Rings run from the top pole (phi 0) to the bottom one, each closed by a repeated seam vertex. A
// pole is a whole ring on one point, so one triangle of each quad touching it has no area.
MeshData MakeSphere(int slices, int stacks) {
    MeshData m;
    for (int j = 0; j <= stacks; ++j) {
        float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            float theta = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
            glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Push(m, 0.5f * n, n);
        }
    }
    // Vertices per ring, seam included. With 20 slices, j = 1 and i = 2 give a = 23, and b = 44 is
    // straight below it.
    const int row = slices + 1;
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            auto a = static_cast<std::uint16_t>(j * row + i);
            auto b = static_cast<std::uint16_t>(a + row);
            Quad(m, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), b);
        }
    return m;
}

MeshData MakeCylinder(int slices) {
    MeshData m;
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    // Vertices come in pairs, bottom at even offsets and top at odd ones, so a + 2 and a + 3 below
    // are the next pair round.
    for (int i = 0; i <= slices; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
        glm::vec3 n{std::cos(a), 0, std::sin(a)};
        Push(m, 0.5f * n + glm::vec3(0, -0.5f, 0), n);
        Push(m, 0.5f * n + glm::vec3(0, 0.5f, 0), n);
    }
    for (int i = 0; i < slices; ++i) {
        auto a = static_cast<std::uint16_t>(first + 2 * i);
        Quad(m, a, static_cast<std::uint16_t>(a + 2), static_cast<std::uint16_t>(a + 3),
             static_cast<std::uint16_t>(a + 1));
    }
    // The caps push rim vertices of their own: the side's point outwards, and sharing them would
    // blur the hard edge.
    Cap(m, slices, 0.5f, 1.0f);
    Cap(m, slices, -0.5f, -1.0f);
    return m;
}

MeshData MakeCone(int slices) {
    MeshData m;
    // Slope normal of a cone with radius 0.5 and height 1.
    const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
    for (int i = 0; i < slices; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(slices);
        float am = 0.5f * (a0 + a1);
        auto b0 = Push(m, {0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
                       {nr * std::cos(a0), ny, nr * std::sin(a0)});
        auto b1 = Push(m, {0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)},
                       {nr * std::cos(a1), ny, nr * std::sin(a1)});
        // The tip is pushed once per slice, with the normal of the slice's middle angle, because a
        // cone's point has no single normal that would light all sides properly.
        auto tip = Push(m, {0, 0.5f, 0}, {nr * std::cos(am), ny, nr * std::sin(am)});
        m.indices.insert(m.indices.end(), {b0, tip, b1});
    }
    Cap(m, slices, -0.5f, -1.0f);
    return m;
}

MeshData MakePlane() {
    MeshData m;
    auto a = Push(m, {-0.5f, 0, -0.5f}, {0, 1, 0});
    auto b = Push(m, {0.5f, 0, -0.5f}, {0, 1, 0});
    auto c = Push(m, {0.5f, 0, 0.5f}, {0, 1, 0});
    auto d = Push(m, {-0.5f, 0, 0.5f}, {0, 1, 0});
    Quad(m, a, b, c, d);
    return m;
}

MeshData MakeDisc(int slices) {
    MeshData m;
    Cap(m, slices, 0.0f, 1.0f);
    return m;
}

// Create fills and Mesh clamps by this count, so both must get it from here.
int DetailLevelsOf(platform::Shape shape) {
    return shape == platform::Shape::Box || shape == platform::Shape::Plane ? 1 : DetailLevels;
}

MeshData MakeShape(platform::Shape shape, int level) {
    // Slices (and sphere stacks) by level; each a multiple of four, so every level reaches the
    // unit cube's faces.
    constexpr int Slices[DetailLevels] = {20, 12, 8};
    // Even counts put a ring on the equator (j = 6 of 12), without which no vertex would reach the
    // full radius in x and z.
    constexpr int Stacks[DetailLevels] = {12, 8, 6};
    const int l = level < 0 ? 0 : level >= DetailLevels ? DetailLevels - 1 : level;
    switch (shape) {
        case platform::Shape::Box:
            return MakeBox();
        case platform::Shape::Sphere:
            return MakeSphere(Slices[l], Stacks[l]);
        case platform::Shape::Cylinder:
            return MakeCylinder(Slices[l]);
        case platform::Shape::Cone:
            return MakeCone(Slices[l]);
        case platform::Shape::Plane:
            return MakePlane();
        // A sphere whose halves the vertex shader pulls apart into a capsule.
        case platform::Shape::Capsule:
            return MakeSphere(Slices[l], Stacks[l]);
    }
    // Reached only by a value outside the cases above.
    return MakeBox();
}

int DetailFor(platform::Shape shape, float radiusPixels) {
    // Keeps boxes and planes of every size at one level; the renderer groups draws by shape and
    // level, so other values would split them needlessly.
    if (DetailLevelsOf(shape) == 1) return 0;
    // An n-sided outline of radius r strays r (1 - cos(pi / n)) from the circle: 0.4 pixels at
    // 12 sides is a radius of 12 pixels, at 8 sides 5.
    if (radiusPixels < 5.0f) return 2;
    // A radius of 7 lands here: 12 sides stray about 0.24 pixels, while 8 would stray 0.53.
    if (radiusPixels < 12.0f) return 1;
    return 0;
}

// Deletes GL objects, so the context must still be current if Create has run.
PrimitiveMeshes::~PrimitiveMeshes() {
    Destroy();
}

void PrimitiveMeshes::Create() {
    // Makes a second Create replace the buffers instead of leaking them. The vertex arrays are new
    // then, so per-instance attributes have to be set up again afterwards.
    Destroy();
    // The index is cast to the shape, so the enum's values must run from 0 without gaps, in step
    // with the array.
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
        const auto shape = static_cast<platform::Shape>(i);
        for (int level = 0; level < DetailLevelsOf(shape); ++level)
            _shapes[i][level] = Upload(MakeShape(shape, level));
    }
    _disc = Upload(MakeDisc(20));
    _quad = Upload(MakePlane());
}

void PrimitiveMeshes::Destroy() {
    auto release = [](Gpu& g) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        // Zeroed names make a repeated Destroy harmless and let DrawMesh skip the mesh.
        g = {};
    };
    for (auto& levels : _shapes)
        for (auto& s : levels) release(s);
    release(_disc);
    release(_quad);
}

const PrimitiveMeshes::Gpu& PrimitiveMeshes::Mesh(platform::Shape shape, int level) const {
    const auto& levels = _shapes[static_cast<std::size_t>(shape)];
    // Clamps to the shape's own levels, not to DetailLevels: a box asked for level 2 gets 0 rather
    // than an empty slot.
    const int l = level < 0 ? 0 : level >= DetailLevelsOf(shape) ? DetailLevelsOf(shape) - 1 : level;
    return levels[static_cast<std::size_t>(l)];
}

PrimitiveMeshes::Gpu PrimitiveMeshes::Upload(const MeshData& data) {
    Gpu g;
    glGenVertexArrays(1, &g.vao);
    // Bound before the buffers, because the vertex array records the index buffer binding and the
    // attribute pointers made while it is current.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment. Locations 0 and 1 belong to the
    // mesh; the renderer adds its own from 2 up.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(data.indices.size());
    return g;
}

void PrimitiveMeshes::DrawMesh(const Gpu& mesh, int instances) {
    // Skips meshes not uploaded and empty batches.
    if (!mesh.vao || instances <= 0) return;
    glBindVertexArray(mesh.vao);
    // A plain draw still reads per-instance attributes, from their first element.
    if (instances == 1)
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, instances);
}

}  // namespace driftwood::render
