// TweenRunner::Impl: the runner's tween list and its index from objects to the tweens that
// must die with them. Seen only by the tween files.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/objects/object_id.hpp"
#include "platform/tweens/tween_runner.hpp"

namespace driftwood::platform {

namespace detail {
class TweenCore;
}

struct TweenRunner::Impl {
    explicit Impl(Engine& owner) : engine(owner) {}

    static std::uint64_t Key(ObjectId id) {
        return id.IsNull() ? 0 : (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    }

    // Takes a new top-level tween; it first moves on the frame after this one.
    void Add(const std::shared_ptr<detail::TweenCore>& core);
    // Files the tween under an object so the object's death ends it (key 0: none).
    void Track(detail::TweenCore& core, std::uint64_t key);
    void Untrack(detail::TweenCore& core);
    // Called once when a tween ends.
    void Forget(detail::TweenCore& core);
    // Every tween filed under the object (as target or link).
    std::vector<std::shared_ptr<detail::TweenCore>> TweensOf(const Object& object) const;

    void Step(double scaledDelta, double unscaledDelta);
    void Compact();

    Engine& engine;
    std::vector<std::shared_ptr<detail::TweenCore>> active;  // top-level tweens, creation order
    std::unordered_multimap<std::uint64_t, detail::TweenCore*> byObject;
    std::size_t live = 0;
    int stepping = 0;
    bool dirty = false;
};

}  // namespace driftwood::platform
