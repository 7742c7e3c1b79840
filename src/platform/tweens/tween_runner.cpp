// The per-frame tween step and the object index that lets a dying object end its tweens.
#include "platform/tweens/tween_runner.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/tweens/tween_core.hpp"
#include "platform/tweens/tween_runner_impl.hpp"

namespace driftwood::platform {

using detail::TweenCore;

// Owns the tweens that stand on their own, moves each one once a frame and indexes them by object
// so they can be ended with it. Step hands the new time to GoTo; ended tweens are only marked, and
// Compact drops them when no walk is under way. The index holds raw pointers, so Forget must take
// a tween out before it is freed.
void TweenRunner::Impl::Add(const std::shared_ptr<TweenCore>& core) {
    core->runner = this;
    core->bornFrame = engine.time().frameCount;
    core->counted = true;
    ++live;
    active.push_back(core);
    Track(*core, core->targetKey);
}

void TweenRunner::Impl::Track(TweenCore& core, std::uint64_t key) {
    // Key 0 stands for no object and is never filed.
    if (key != 0) byObject.emplace(key, &core);
}

void TweenRunner::Impl::Untrack(TweenCore& core) {
    for (std::uint64_t key : {core.targetKey, core.linkKey}) {
        if (key == 0) continue;
        auto [first, last] = byObject.equal_range(key);
        for (auto it = first; it != last; ++it) {
            // Erases one entry per key and stops there, since the erased iterator can't be
            // advanced. A tween whose target is also its link has two entries under one key, and
            // the two passes remove both.
            if (it->second == &core) {
                byObject.erase(it);
                break;
            }
        }
    }
}

void TweenRunner::Impl::Forget(TweenCore& core) {
    Untrack(core);
    core.targetKey = 0;
    core.linkKey = 0;
    // A tween taken into a sequence was already uncounted there, so live doesn't drop twice.
    if (core.counted) {
        core.counted = false;
        --live;
    }
    dirty = true;
}

std::vector<std::shared_ptr<TweenCore>> TweenRunner::Impl::TweensOf(const Object& object) const {
    std::vector<std::shared_ptr<TweenCore>> found;
    auto [first, last] = byObject.equal_range(Key(object.Id()));
    // Collected as owning pointers, because ending a tween changes byObject and must not free it
    // midway.
    for (auto it = first; it != last; ++it) found.push_back(it->second->shared_from_this());
    return found;
}

void TweenRunner::Impl::Step(double scaledDelta, double unscaledDelta) {
    const std::uint64_t frame = engine.time().frameCount;
    ++stepping;
    // Tweens made by callbacks land past `count` and wait for the next frame; ended ones stay
    // in the list, marked dead, until the walk is over.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Points to the tween and not to the list slot, as a callback that adds tweens may move
        // the list in memory.
        TweenCore* core = active[i].get();
        if (core->Dead() || core->parent || core->paused || core->bornFrame == frame) continue;
        const double delta = core->realtime ? unscaledDelta : scaledDelta;
        if (delta <= 0.0) continue;
        core->GoTo(core->Position() + delta, true);
        // OnComplete has already run inside GoTo; this ends the tween and runs OnKill.
        if (!core->Dead() && core->ReachedEnd()) core->Finish();
    }
    --stepping;
    if (stepping == 0) Compact();
}

void TweenRunner::Impl::Compact() {
    if (!dirty) return;
    // Erasing frees the tweens and with them their callbacks' captures.
    std::erase_if(active, [](const std::shared_ptr<TweenCore>& c) { return c->Dead() || c->parent; });
    dirty = false;
}

TweenRunner::TweenRunner(Engine& engine) : _impl(std::make_unique<Impl>(engine)) {}

TweenRunner::~TweenRunner() {
    _impl->byObject.clear();
    // A core held elsewhere may outlive the runner; with null here its Finish skips Forget.
    for (auto& core : _impl->active) core->runner = nullptr;
}

void TweenRunner::Step(double scaledDelta, double unscaledDelta) {
    _impl->Step(scaledDelta, unscaledDelta);
}

void TweenRunner::KillLinkedTo(const GameObject& object) {
    for (auto& core : _impl->TweensOf(object)) core->Finish();
}

std::size_t TweenRunner::Kill(const GameObject& object, bool complete) {
    std::size_t ended = 0;
    for (auto& core : _impl->TweensOf(object)) {
        // An earlier callback may have ended this one, or it is listed twice as target and link,
        // so it is not counted again.
        if (core->Dead()) continue;
        core->Kill(complete);
        ++ended;
    }
    return ended;
}

std::size_t TweenRunner::ActiveCount() const {
    return _impl->live;
}

}  // namespace driftwood::platform
