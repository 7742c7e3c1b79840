// ParticleSystem: a burst or stream of small coloured dots (smoke, sparks, confetti), simulated
// in game time and drawn by the renderer from `particles()`.
//
// Contract:
// - Particles live in world space: moving the emitter does not drag the ones already out.
// - Play() starts an emission cycle of `duration` seconds: bursts at time 0 come out at once,
//   later bursts and the steady `emissionRate` as the cycle's clock passes them; `looping`
//   starts the next cycle when one ends. Play() while emitting carries on (no restart).
// - Stop() ends emission; the particles out finish their lives unless `clear` is asked.
//   isPlaying() is true from Play() until Stop(), or until a cycle that does not loop has
//   ended and its last particle has died.
// - Emit(n) puts out n particles now, playing or not.
// - `playOnAwake`: plays each time the object becomes active, in the first Update after that
//   (unless Play() came first), so the creator can move and tune it in the same frame.
//   Deactivating stops and clears it.
// - `destroyWhenDone`: destroys its object once a play has ended and its last particle died,
//   for one-shot effects that templates create and forget.
// - Each system draws its numbers from its own generator, seeded once from the engine's
//   random numbers (or `seed`), so tuning an effect never shifts the game's own randomness.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/services/random.hpp"

namespace driftwood::platform {

// What the renderer reads: one camera-facing dot per particle.
struct Particle {
    glm::vec3 position{0.0f};  // world
    float size = 0.1f;         // world units across
    glm::vec4 color{1.0f};     // straight (not premultiplied) alpha
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
};

// A value picked evenly between min and max for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Component {
  public:
    // Emission.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float emissionRate = 0.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;

    // Start values.
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.15f};
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorAlt{1.0f};  // each particle gets a random mix of the two colours

    // Shape: from a ball of `radius` around the object, into a cone of `spreadDegrees`
    // (half-angle; 180 = every way) around `direction`, in the object's local axes.
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 25.0f;
    float radius = 0.0f;

    // Over each particle's life.
    float gravity = 0.0f;   // world units / s² pulling down (-y)
    float drag = 0.0f;      // fraction of speed lost per second
    float endSize = 1.0f;   // size multiplier reached at the end of life
    float endAlpha = 0.0f;  // alpha multiplier reached at the end of life

    bool additive = false;  // a hint for the renderer: glow rather than cover
    bool destroyWhenDone = false;
    std::uint64_t seed = 0;  // 0: drawn once from the engine's random numbers

    ParticleSystem& AddBurst(float time, int count) {
        bursts.push_back({time, count});
        return *this;
    }

    void Play();
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    const std::vector<Particle>& particles() const { return _particles; }
    std::size_t particleCount() const { return _particles.size(); }

    // What Update does with the frame's game time.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Random& Rng();
    void StartCycle();
    void StepEmission(float seconds);
    void Spawn();
    glm::vec3 RandomUnitVector();

    std::vector<Particle> _particles;
    std::optional<Random> _random;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _autoPlayPending = false;
    bool _awaitingEnd = false;  // played, and not yet emptied since
    bool _destroyRequested = false;
};

}  // namespace driftwood::platform
