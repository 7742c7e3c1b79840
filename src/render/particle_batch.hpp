// ParticleBatch: draws every live particle of the scene's ParticleSystems as camera-facing
// soft dots, one instanced draw per system, from a buffer refilled each frame.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/shader_program.hpp"

namespace driftwood::platform {
class Engine;
}

namespace driftwood::render {

struct CameraView;

class ParticleBatch {
  public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    bool Init(std::string* error);
    // Expects depth testing on; leaves blending off and depth writes on. Returns the draws made.
    int Draw(const platform::Engine& engine, const CameraView& view, glm::vec2 fogRange);
    int drawnParticles() const { return _drawn; }

  private:
    struct Instance {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    ShaderProgram _program;
    unsigned _vao = 0;
    unsigned _corners = 0;
    unsigned _instances = 0;
    std::size_t _capacity = 0;
    std::vector<Instance> _scratch;
    int _drawn = 0;
};

}  // namespace driftwood::render
