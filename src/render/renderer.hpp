// Renderer: draws an Engine's scene with OpenGL each frame — every active MeshRenderer as
// its primitive with simple sun/ambient/rim lighting, the sea for surface-noise materials,
// soft blob shadows under shadow casters, particles as soft dots — from the first enabled Camera (or a
// default one). Needs a current GL 3.3 context (the Window's) for its whole life.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "render/camera_view.hpp"
#include "render/particle_batch.hpp"
#include "render/primitive_meshes.hpp"
#include "render/shader_program.hpp"

namespace driftwood::platform {
class Engine;
class MeshRenderer;
}  // namespace driftwood::platform

namespace driftwood::render {

struct RenderStats {
    int objects = 0;  // shapes drawn (sea included)
    int shadows = 0;
    int particles = 0;
    int drawCalls = 0;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();  // needs the GL context still current
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads the shapes; false (with the reason) if the GL
    // context cannot run them.
    bool Init(std::string* error = nullptr);
    // Draws one frame into the current framebuffer. `screenSize` is the window in logical
    // pixels (what the UI and the input use), `framebufferSize` the drawable in device pixels.
    void Render(const platform::Engine& engine, glm::vec2 screenSize, glm::ivec2 framebufferSize);

    // The view of the last frame, for world-space UI.
    const CameraView& view() const { return _view; }
    const RenderStats& stats() const { return _stats; }

    // Builds every scene shader with the ES 3.0 header, to prove the sources stay in that
    // subset. Needs a context that accepts "#version 300 es" (ARB_ES3_compatibility).
    static bool CheckEsShaders(std::string* error);
    static bool ContextAcceptsEsShaders();

  private:
    struct Item;
    struct Receiver;
    void Collect(const platform::Engine& engine);
    void SetUpInstanceArrays();
    void UploadInstances();
    void DrawInstances(platform::Shape shape, int detail, std::size_t first, int count);
    void DrawSea(const platform::Engine& engine);
    void DrawShadows();
    void DropCarriedBlobs();

    ShaderProgram _lit;
    ShaderProgram _sea;
    ShaderProgram _shadow;
    ShaderProgram _resolve;
    PrimitiveMeshes _meshes;
    ParticleBatch _particles;
    CameraView _view;
    RenderStats _stats;
    bool _ready = false;
    bool _destinationAlpha = false;
    float _pixelsPerUnit = 1.0f;
    unsigned _instanceBuffer = 0;
    unsigned _blobBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::size_t _blobCapacity = 0;
    struct Instance;
    std::vector<Instance> _instances;  // opaque shapes grouped by shape, then see-through ones far to near
    struct Group {
        platform::Shape shape;
        int detail;
        std::size_t first;
        int count;
    };
    std::vector<Group> _opaqueGroups;

    std::vector<Item> _opaque;
    std::vector<Item> _transparent;
    std::vector<Item> _seas;
    // The sea's clock: game time, slowed while the player asks for less motion. It is rebased when
    // that choice changes, so the waves never jump.
    double _seaClockOffset = 0.0;
    float _seaMotion = 1.0f;
    std::vector<Receiver> _receivers;
    struct Blob {
        glm::vec3 centre;
        float radiusX;  // an ellipse, so a long rail casts a long soft strip
        float radiusZ;
        float strength;
    };
    std::vector<Blob> _blobs;
    std::vector<float> _blobHeights;  // the caster's height over its ground, per blob
};

}  // namespace driftwood::render
