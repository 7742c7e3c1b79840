// WorldHash: one number for the state of an engine's world — its clocks, where the random generator
// stands, and every object's name, activity and local placement — read without touching anything,
// so that taking it changes nothing. Two runs that agree frame for frame give the same numbers.
#pragma once
#include <cstdint>

namespace driftwood::platform {
class Engine;
}

namespace driftwood::platform::replay {

std::uint64_t WorldHash(Engine& engine);

}  // namespace driftwood::platform::replay
