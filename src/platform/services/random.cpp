// Random: range mappings written out, so that they are the same everywhere.
#include "platform/services/random.hpp"

#include <algorithm>

namespace driftwood::platform {
namespace {

constexpr std::uint64_t FloatSteps = (1ull << 24) - 1;  // 24 bits: every step is exact in a float

// Keeps the compiler from fusing a multiply and an add, which some targets round differently.
double Rounded(double value) {
    volatile double stored = value;
    return stored;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    _engine.seed(seed);
}

std::uint64_t Random::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Drop the few lowest draws that would make some remainders more likely than others.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = _engine();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    if (span == 0) return minInclusive;
    if (span > 0)
        return static_cast<int>(minInclusive +
                                static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(span))));
    return static_cast<int>(minInclusive -
                            static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(-span))));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(_engine() >> 40) / static_cast<double>(FloatSteps));
}

float Random::Range(float min, float max) {
    const double t = static_cast<double>(_engine() >> 40) / static_cast<double>(FloatSteps);
    const double low = min;
    const double span = static_cast<double>(max) - low;
    const float value = static_cast<float>(low + Rounded(span * t));
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection keeps the spread even and needs no sin/cos, whose last bits vary between libraries.
    // The squares of floats are exact in double, so the test is the same whether or not it is fused.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const double xx = static_cast<double>(x) * x;
        const double yy = static_cast<double>(y) * y;
        if (xx + yy <= 1.0) return {x, y};
    }
}

bool Random::Chance(float p) {
    if (!(p > 0.0f)) return false;
    if (p >= 1.0f) return true;
    return static_cast<double>(_engine() >> 40) < static_cast<double>(p) * static_cast<double>(1ull << 24);
}

}  // namespace driftwood::platform
