// Random: the game's seeded random numbers.
//
// The same seed gives the same numbers on every platform and standard library: the bits come from
// std::mt19937_64, whose output the standard fixes, and the mapping to ranges is our own (the standard
// distributions differ between libraries). Headless runs seed it so a run can be replayed.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <random>

namespace driftwood::platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = DefaultSeed) { Seed(seed); }

    static constexpr std::uint64_t DefaultSeed = 5489;

    void Seed(std::uint64_t seed);

    // An int in [minInclusive, maxExclusive); minInclusive when the two are equal. With the bounds
    // reversed, a value in (maxExclusive, minInclusive].
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included (either order).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();
    // A point inside or on the unit circle, evenly spread over its area.
    glm::vec2 InsideUnitCircle();
    // True with probability p (never for p <= 0, always for p >= 1).
    bool Chance(float p);

    // The raw 64 bits.
    std::uint64_t Next() { return _engine(); }
    // A whole number in [0, bound), without modulo bias; 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);

  private:
    std::mt19937_64 _engine;
};

}  // namespace driftwood::platform
