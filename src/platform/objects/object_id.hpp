// Generational ids for scene objects and components: index 0 is the null id.
#pragma once
#include <cstdint>

namespace driftwood::platform {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace driftwood::platform
