// ParticleBatch: instanced soft dots.
#include "render/particle_batch.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "render/camera_view.hpp"
#include "render/gl.hpp"
#include "render/scene_shaders.hpp"

namespace driftwood::render {

// Draws particles as instanced quads that share four corner vertices. Init builds the program and
// a vertex array that reads corners from one buffer and per-particle data from another, and it
// must succeed before Draw is called. Draw copies each system's particles into _scratch, uploads
// them and issues one instanced call, reusing the same buffer for the next system. The destructor
// deletes only the handles that were created, and needs the GL context to be current.
ParticleBatch::~ParticleBatch() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_corners) glDeleteBuffers(1, &_corners);
    if (_instances) glDeleteBuffers(1, &_instances);
}

bool ParticleBatch::Init(std::string* error) {
    // Built first, so a shader failure returns before the vertex array and buffers are made.
    if (!_program.Build(shaders::ParticleVertex, shaders::ParticleFragment, ShaderDialect::Desktop330, error))
        return false;
    // The order suits a triangle strip: the first three corners make one triangle and the last
    // three the other.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // This call records the buffer bound at that moment, so the corners must be described before
    // _instances is bound.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &_instances);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(0));
    // A divisor of 1 advances the attribute once per particle instead of once per corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

int ParticleBatch::Draw(const platform::Engine& engine, const CameraView& view, glm::vec2 fogRange) {
    _drawn = 0;
    int draws = 0;
    bool begun = false;
    for (const platform::ParticleSystem* system : engine.FindObjectsOfType<platform::ParticleSystem>()) {
        if (!system->enabled() || system->particles().empty()) continue;
        // Shared state is set once, at the first system with something to draw; a frame without
        // particles leaves the GL state alone.
        if (!begun) {
            begun = true;
            _program.Use();
            _program.Set("uViewProj", view.viewProjection);
            _program.Set("uCameraRight", view.rotation * glm::vec3(1, 0, 0));
            _program.Set("uCameraUp", view.rotation * glm::vec3(0, 1, 0));
            _program.Set("uCameraPos", view.position);
            _program.Set("uFogColor", glm::vec3(view.clearColor));
            _program.Set("uFogRange", fogRange);
            glBindVertexArray(_vao);
            // The vertex array does not remember the GL_ARRAY_BUFFER binding, so the uploads below
            // need this bind.
            glBindBuffer(GL_ARRAY_BUFFER, _instances);
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            glDepthMask(GL_FALSE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        }
        _scratch.clear();
        for (const platform::Particle& p : system->particles())
            _scratch.push_back({glm::vec4(p.position, p.size), p.color});
        const std::size_t bytes = _scratch.size() * sizeof(Instance);
        if (_scratch.size() > _capacity) {
            // Capacity counts particles, not bytes, and grows to twice the need with a floor of
            // 256: 100 particles reserve 256, and 300 reserve 600.
            _capacity = std::max<std::size_t>(_scratch.size() * 2, 256);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Instance)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _scratch.data());
        // Additive systems add their colour to the background; the others also dim the background
        // by their alpha.
        glBlendFunc(GL_SRC_ALPHA, system->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_scratch.size()));
        _drawn += static_cast<int>(_scratch.size());
        ++draws;
    }
    if (begun) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
    return draws;
}

}  // namespace driftwood::render
