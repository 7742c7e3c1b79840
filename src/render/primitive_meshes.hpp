// PrimitiveMeshes: the unit shapes a MeshRenderer names, generated once into GL buffers.
// Every shape fits the unit cube centred on the origin (a plane lies in y = 0, normal up;
// a cone points up). Capsule caps are stretched apart in the vertex shader, so they stay
// round whatever the capsule's height (see Renderer).
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/rendering/mesh_renderer.hpp"

namespace driftwood::render {

// CPU side of one shape: interleaved position and normal, 16-bit indices.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData MakeBox();
MeshData MakeSphere(int slices, int stacks);
MeshData MakeCylinder(int slices);
MeshData MakeCone(int slices);
MeshData MakePlane();
MeshData MakeDisc(int slices);  // the blob shadow: a fan in y = 0 with radius 0.5
// Levels of detail: 0 the full shape, then coarser ones for shapes a few pixels across, which
// look the same with a fraction of the vertices (round shapes only; the others have level 0).
constexpr int DetailLevels = 3;
int DetailLevelsOf(platform::Shape shape);
MeshData MakeShape(platform::Shape shape, int level = 0);
// The level a round shape `radiusPixels` across on screen needs so that its outline stays within
// about 0.4 pixels of the full one's.
int DetailFor(platform::Shape shape, float radiusPixels);

class PrimitiveMeshes {
  public:
    struct Gpu {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };

    PrimitiveMeshes() = default;
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // Needs a current GL context.
    void Create();
    void Destroy();
    void Draw(platform::Shape shape) const { DrawMesh(Mesh(shape, 0), 1); }
    void DrawInstanced(platform::Shape shape, int count, int level = 0) const {
        DrawMesh(Mesh(shape, level), count);
    }
    void DrawDiscInstanced(int count) const { DrawMesh(_disc, count); }
    void DrawQuad() const { DrawMesh(_quad, 1); }
    // Vertex arrays, for callers that add per-instance attributes (locations 2 and up).
    unsigned vao(platform::Shape shape, int level = 0) const { return Mesh(shape, level).vao; }
    unsigned discVao() const { return _disc.vao; }

  private:
    static Gpu Upload(const MeshData& data);
    static void DrawMesh(const Gpu& mesh, int instances);
    const Gpu& Mesh(platform::Shape shape, int level) const;
    std::array<std::array<Gpu, DetailLevels>, 6> _shapes{};  // levels past a shape's own stay empty
    Gpu _disc;
    Gpu _quad;
};

}  // namespace driftwood::render
