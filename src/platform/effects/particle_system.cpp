// ParticleSystem: emission cycle, spawning and the per-particle motion.
#include "platform/effects/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/engine.hpp"

namespace driftwood::platform {

namespace {
// Cycles far shorter than a frame must not spin the emission loop for ever.
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

Random& ParticleSystem::Rng() {
    if (!_random) _random.emplace(seed != 0 ? seed : engine().random().Next());
    return *_random;
}

void ParticleSystem::OnEnable() {
    // Played on the next Update, so whoever creates the effect can still place and tune it.
    _autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    // A hidden effect is over: no stop action for it.
    Stop(true);
    _awaitingEnd = false;
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(engine().time().deltaTime));
    // After the step, so the first particles show at age 0 where they came out.
    if (_autoPlayPending) {
        _autoPlayPending = false;
        if (playOnAwake) Play();
    }
}

void ParticleSystem::Play() {
    _autoPlayPending = false;
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _awaitingEnd = true;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    StartCycle();
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::StartCycle() {
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0.0f) Emit(b.count);
    if (duration <= 0.0f) _emitting = false;  // a bursts-only effect
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

glm::vec3 ParticleSystem::RandomUnitVector() {
    const float z = Rng().Range(-1.0f, 1.0f);
    const float a = Rng().Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::Spawn() {
    Random& rng = Rng();
    const Transform& t = transform();
    const glm::quat rotation = t.Rotation();

    // A direction inside the cone, evenly spread over its cap.
    glm::vec3 axis = glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    const float cosTheta = 1.0f - rng.Value() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = rng.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 localDir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    glm::vec3 offset{0.0f};
    if (radius > 0.0f) offset = RandomUnitVector() * (radius * std::cbrt(rng.Value()));
    p.position = t.Position() + rotation * offset;
    p.velocity = rotation * localDir * rng.Range(startSpeed.min, startSpeed.max);
    p.lifetime = std::max(1e-4f, rng.Range(startLifetime.min, startLifetime.max));
    p.startSize = rng.Range(startSize.min, startSize.max);
    p.size = p.startSize;
    p.startColor = glm::mix(startColor, startColorAlt, rng.Value());
    p.color = p.startColor;
    _particles.push_back(p);
}

void ParticleSystem::StepEmission(float seconds) {
    float remaining = seconds;
    for (int cycles = 0; _emitting && remaining > 0.0f && cycles < kMaxCyclesPerStep;) {
        const float end = std::min(_cycleTime + remaining, duration);
        const float span = end - _cycleTime;
        // What is left is below the clock's resolution.
        if (span <= 0.0f && end < duration) break;
        for (const ParticleBurst& b : bursts)
            if (b.time > _cycleTime && b.time <= end) Emit(b.count);
        _rateCarry += emissionRate * span;
        const int due = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(due);
        Emit(due);
        remaining -= span;
        _cycleTime = end;
        if (_cycleTime >= duration) {
            if (looping) {
                _cycleTime = 0.0f;
                ++cycles;
                StartCycle();
            } else {
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const glm::vec3 pull(0.0f, -gravity, 0.0f);
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity = (p.velocity + pull * seconds) * keep;
        p.position += p.velocity * seconds;
        const float life = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * (1.0f + (endSize - 1.0f) * life);
        p.color = p.startColor;
        p.color.a *= 1.0f + (endAlpha - 1.0f) * life;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // New particles come out after the step, so they start the next frame at age 0.
    StepEmission(seconds);

    if (_awaitingEnd && !_emitting && _particles.empty()) {
        _awaitingEnd = false;
        _playing = false;
        if (destroyWhenDone && !_destroyRequested) {
            _destroyRequested = true;
            engine().Destroy(&gameObject());
        }
    }
}

}  // namespace driftwood::platform
