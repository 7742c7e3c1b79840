// WorldHash: FNV-1a over the bits of what it reads.
#include "platform/replay/world_hash.hpp"

#include <cstring>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"

namespace driftwood::platform::replay {

namespace {

// The hash runs on from value to value, so the order of the calls counts as much as the values.
struct Fnv {
    std::uint64_t hash = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of the value, so T must have no padding or pointers, or equal states
    // could give different numbers.
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    // The closing 0xff, a byte that UTF-8 never uses, keeps neighbouring texts apart: "ab", "c"
    // and "a", "bc" would otherwise hash alike.
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        Value(static_cast<unsigned char>(0xff));
    }
};

}  // namespace

std::uint64_t WorldHash(Engine& engine) {
    Fnv f;
    const Time& t = engine.time();
    f.Value(t.frameCount);
    f.Value(t.time);
    f.Value(t.unscaledTime);
    f.Value(t.timeScale);
    // Where the generator stands, from a copy: drawing from the game's own would change the game.
    Random copy = engine.random();
    f.Value(copy.Next());
    f.Value(engine.ObjectCount());
    for (const auto& object : engine.Objects()) {
        f.Text(object->name);
        f.Value(static_cast<unsigned char>(object->activeSelf()));
        const Transform& transform = object->transform();
        const glm::vec3 position = transform.LocalPosition();
        const glm::quat rotation = transform.LocalRotation();
        const glm::vec3 scale = transform.LocalScale();
        f.Bytes(&position, sizeof position);
        f.Bytes(&rotation, sizeof rotation);
        f.Bytes(&scale, sizeof scale);
    }
    return f.hash;
}

}  // namespace driftwood::platform::replay
